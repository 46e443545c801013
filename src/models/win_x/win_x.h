// One running WinX event: a win is a step up the path, and a loss a fall to the last checkpoint.
#pragma once

#include "engine/assets/picture.h"
#include "helmsa/mutable.h"
#include "models/win_x/win_x_records.h"

namespace Corvantis::Tessary {

struct WinXSpriteData {
    Engine::SpritePtr Background;
    Engine::SpritePtr Foreground;
    Engine::SpritePtr Indicator;
    Engine::SpritePtr InfoPopup;
};

/// A chest on the path.
class WinXReward {
public:
    WinXReward(WinXRewardModel model, std::shared_ptr<LevelRewardStateModel> state)
        : _model(std::move(model)), _state(std::move(state)), _wasTaken(_state->WasTaken) {}

    const std::string& ChestType() const { return _model.ChestType; }
    int Level() const { return _model.Level; }
    const std::vector<Reward>& Rewards() const { return _model.RewardConfigs; }
    Helmsa::IBindable<bool> WasTaken() const { return _wasTaken; }
    bool IsOwedAt(int step) const { return Level() <= step && !_wasTaken.Value(); }

    void TakeReward();

private:
    WinXRewardModel _model;
    std::shared_ptr<LevelRewardStateModel> _state;
    Helmsa::Mutable<bool> _wasTaken;
};

/// Writes its progress into the state entry, and leaves saving it to whoever hears `OnStateChanged`.
class WinX : public Helmsa::Owner {
public:
    WinX(const WinXModel& model, WinXSpriteData sprites, std::shared_ptr<WinXStateModel> state, DateTime nowLocal);

    Helmsa::Event<> OnDateExpired;
    Helmsa::Event<> OnStateChanged;

    const std::string& Id() const { return _state->Id; }
    const std::vector<int>& CheckPoints() const { return _checkPoints; }
    int MaxLevels() const { return _maxLevels; }
    const std::vector<WinXReward>& Rewards() const { return _rewards; }
    const WinXSpriteData& Sprites() const { return _sprites; }
    DateTime End() const { return _state->TimeTo; }

    Helmsa::IBindable<WinXEventStateType> StateType() const { return _stateType; }
    Helmsa::IBindable<int> CurrentLevel() const { return _currentLevel; }
    Helmsa::IBindable<std::optional<Ticks>> TimeLeft() const { return _timeLeft; }
    /// The step that the window showed last.
    int PreviousLevel() const { return _previousLevel; }
    bool IsNeedShowFromLobby() const { return _isNeedShowFromLobby; }
    bool IsAtTop() const { return _currentLevel.Value() >= _maxLevels; }
    /// Nothing more can happen at the top, so what is left undone there must not wait for another step.
    bool HasUnclaimedFinish() const;

    /// Wins count from now on.
    void ToStart();
    void IncreaseLevel();
    void Reset();
    /// True for the one call that finishes the event.
    bool TryComplete();
    /// Marks the first chest that is reached and not taken, and answers it; null when there is none.
    const WinXReward* TryTakeReward();
    void IncreasePreviousLevel() { _previousLevel = _currentLevel.Value(); }
    void SetShowFromLobbyState(bool isNeeded) { _isNeedShowFromLobby = isNeeded; }
    /// Expires in the first call after the one that found the time run out.
    void Update(DateTime nowLocal);

private:
    bool OwesChest() const;
    void SaveState();

    std::shared_ptr<WinXStateModel> _state;
    std::vector<int> _checkPoints;
    int _maxLevels;
    WinXSpriteData _sprites;
    std::vector<WinXReward> _rewards;
    Helmsa::Mutable<WinXEventStateType> _stateType;
    Helmsa::Mutable<int> _currentLevel;
    Helmsa::Mutable<std::optional<Ticks>> _timeLeft;
    int _previousLevel;
    bool _isNeedShowFromLobby;
};

} // namespace Corvantis::Tessary

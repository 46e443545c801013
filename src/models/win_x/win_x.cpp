// The rules of the climb.
#include "models/win_x/win_x.h"

#include "models/meta_events/meta_event_countdown.h"

namespace Corvantis::Tessary {
namespace {

using enum WinXEventStateType;

// Moves one event's progress along its path and keeps the saved entry in step with it. A win
// raises the level, a loss drops it to a checkpoint, and a chest at or below the level is owed
// until it is taken. These changes end in SaveState, which first copies level and stage into the
// shared entry and then raises OnStateChanged, so a listener finds the entry up to date.
std::shared_ptr<LevelRewardStateModel> ChestEntry(WinXStateModel& state, int level) {
    return FindOrAddEntry(state.RewardStateModels, {std::to_string(level), level});
}

} // namespace

void WinXReward::TakeReward() {
    _state->WasTaken = true;
    _wasTaken.SetValue(true);
}

// End() reads _state, so _state must stay declared ahead of _timeLeft. The initialisers use the
// member because the parameter has been moved from.
WinX::WinX(const WinXModel& model, WinXSpriteData sprites, std::shared_ptr<WinXStateModel> state, DateTime nowLocal)
    : _state(std::move(state)), _checkPoints(model.CheckPoints), _maxLevels(model.MaxLevels),
      _sprites(std::move(sprites)), _stateType(_state->StateType), _currentLevel(_state->PassedLevels),
      _timeLeft(End() - nowLocal), _previousLevel(_state->PassedLevels),
      _isNeedShowFromLobby(_state->StateType == ReadyToStart) {
    for (const WinXRewardModel& chest : model.RewardModels)
        _rewards.emplace_back(chest, ChestEntry(*_state, chest.Level));
    _currentLevel.Bind(this, &WinX::SaveState, false);
    _stateType.Bind(this, &WinX::SaveState, false);
}

bool WinX::HasUnclaimedFinish() const {
    return IsAtTop() && (_stateType.Value() != Finished || OwesChest());
}

void WinX::ToStart() {
    if (_stateType.Value() == ReadyToStart)
        _stateType.SetValue(InProcess);
}

void WinX::IncreaseLevel() {
    if (_stateType.Value() != InProcess)
        return;
    // A win at the top sets the maximum again, so it cannot carry the level past _maxLevels.
    _currentLevel.SetValue(IsAtTop() ? _maxLevels : _currentLevel.Value() + 1);
    _isNeedShowFromLobby = OwesChest() || std::ranges::binary_search(_checkPoints, _currentLevel.Value());
    SaveState(); // in the commit of the level's result
}

void WinX::Reset() {
    if (_stateType.Value() == Finished)
        return;
    // Finds the first checkpoint above the level and steps back one. With checkpoints 5, 10 and
    // 15, level 12 falls to 10, level 10 stays, and level 3 falls to 0.
    const auto above = std::ranges::upper_bound(_checkPoints, _currentLevel.Value());
    _currentLevel.SetValue(above == _checkPoints.begin() ? 0 : *std::prev(above));
    SaveState();
}

bool WinX::TryComplete() {
    if (_stateType.Value() == Finished || !IsAtTop())
        return false;
    _stateType.SetValue(Finished);
    return true;
}

const WinXReward* WinX::TryTakeReward() {
    for (WinXReward& chest : _rewards) {
        if (!chest.IsOwedAt(_currentLevel.Value()))
            continue;
        // The taken mark is in the shared entry before SaveState announces the change.
        chest.TakeReward();
        SaveState();
        return &chest;
    }
    return nullptr;
}

void WinX::Update(DateTime nowLocal) {
    if (CountDownToEnd(_timeLeft, End(), nowLocal))
        OnDateExpired();
}

bool WinX::OwesChest() const {
    return std::ranges::any_of(_rewards,
                               [&](const WinXReward& chest) { return chest.IsOwedAt(_currentLevel.Value()); });
}

void WinX::SaveState() {
    _state->PassedLevels = _currentLevel.Value();
    _state->StateType = _stateType.Value();
    OnStateChanged();
}

} // namespace Corvantis::Tessary

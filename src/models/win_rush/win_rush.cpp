// A level's start takes the stored streak away, so that no way of leaving the level but a win can keep it.
#include "models/win_rush/win_rush.h"

#include "core/storage/storage_model.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

constexpr const char* RushStreakKey = "RUSH_STREAK";
/// One of each for every win of the streak.
constexpr IngameBoostType Bonuses[] = {IngameBoostType::Clock, IngameBoostType::Lightning};

class WinRushService final : public IWinRushModel, public IWinRushService, public Helmsa::Owner {
public:
    WinRushService(IStorageModel& storage, IIngameBoostsService& boostsService, IIngameBoostsModel& boosts,
                   ILevelModel& levels)
        : _storage(storage), _boostsService(boostsService), _boosts(boosts), _levels(levels) {}

    Helmsa::IBindable<bool> IsAvailable() const override { return _isAvailable; }
    Helmsa::IBindable<int> RushStreak() const override { return _streak; }
    int LastSeenStreak() const override { return _lastSeenStreak; }
    void UpdateLastSeenStreak() override { _lastSeenStreak = _streak.Value(); }

    void InitRushData() override {
        // A damaged store may hold any number, and each win of the streak brings boosts.
        _streak.SetValue(std::clamp(_storage.LoadInt(RushStreakKey), 0, MaxStreak));
        _levels.CurrentLevel().Bind(this, &WinRushService::UpdateFeatureState);
        UpdateLastSeenStreak();
    }

    void ApplyRushBonus() override {
        if (!_isAvailable.Value())
            return;
        _spentStreak = _streak.Value();
        SetRushStreak(0);
        for (const IngameBoostType type : Bonuses) {
            if (_spentStreak > 0 && _boosts.BoostUnlocked(type).Value())
                _boostsService.CreateBoost(type, _spentStreak);
        }
    }

    void UpgradeStreak() override {
        if (_isAvailable.Value())
            SetRushStreak(std::min(MaxStreak, std::max(_spentStreak, _streak.Value()) + 1));
    }

private:
    // The boosts know their unlock levels only by the time that there is a level.
    void UpdateFeatureState(const LevelTuplePtr& level) {
        _isAvailable.SetValue(level && std::ranges::all_of(Bonuses, [&](IngameBoostType type) {
                                  return _boosts.BoostUnlockLevel(type) < level->LevelCorrectNumber;
                              }));
    }

    void SetRushStreak(int streak) {
        _storage.SaveInt(RushStreakKey, streak);
        _streak.SetValue(streak);
    }

    IStorageModel& _storage;
    IIngameBoostsService& _boostsService;
    IIngameBoostsModel& _boosts;
    ILevelModel& _levels;
    Helmsa::Mutable<int> _streak;
    Helmsa::Mutable<bool> _isAvailable;
    int _lastSeenStreak = 0;
    int _spentStreak = 0;
};

} // namespace

void InstallWinRush(Plinthos::Installer& installer) {
    installer.FastBind<WinRushService, IWinRushModel, IWinRushService>();
}

} // namespace Corvantis::Tessary

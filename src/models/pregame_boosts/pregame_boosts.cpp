// Stock, choice and infinite windows of the pregame boosts, and firing them as a level starts.
#include "models/pregame_boosts/pregame_boosts.h"

#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "core/time/timed_window.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/game_field/game_field_service.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

// Keeps a stock, a choice, a lock and an infinite window for each pregame boost, and fires the
// boosts as a level starts. The constructor creates the boosts from the table and hooks up their
// rewards; `InitPregameBoosts` then loads the stored values and follows the current level to set
// the locks. Choices pass through `SetChosen` and stock through `SetStock`, which save before they
// publish. `ActivateEnabledBoosts` ties these together: it reads window, choice and stock, fires,
// pays from the stock and clears the choices unless they are to be remembered.
struct BoostRewards {
    PregameBoostType Type;
    const char* Stock;
    const char* Infinite;
};

// A boost type needs a row here to exist at all: without one it has no entry in `_boosts`, and the
// getters' `at` throws. A new type also needs its case in `Fire`.
constexpr BoostRewards RewardsByBoost[] = {
    {PregameBoostType::Lightning, RewardIds::LightningPregame, RewardIds::InfinityLightning},
    {PregameBoostType::Clock, RewardIds::ClockPregame, RewardIds::InfinityClock},
};

// Builds the storage key from the enumerator's name, `_PREGAME_BOOST_` and the field. Changing any
// of the three parts cuts players off from what they have stored.
std::string Key(PregameBoostType type, const char* field) {
    return std::string(Helmsa::NameOf(type)) + "_PREGAME_BOOST_" + field;
}

struct PregameBoost {
    PregameBoost(PregameBoostType type, IStorageModel& storage, ITimeManager& time)
        : Infinite(storage, time, Key(type, "TIMESTAMP")) {}

    Helmsa::Mutable<bool> IsChosen;
    // Locked until `SetLocks` has seen a level.
    Helmsa::Mutable<bool> IsLocked{true};
    Helmsa::Mutable<int> Count;
    Helmsa::Mutable<int> UnlockLevel;
    TimedWindow Infinite;
};

class PregameBoostsService final : public IPregameBoostsModel, public IPregameBoostsService, public Helmsa::Owner {
public:
    PregameBoostsService(IPregameBoostsConfigModel& config, IStorageModel& storage, ITimeManager& time,
                         ILevelModel& levels, IGameFieldService& field, IRewardsService& rewards)
        : _config(config), _storage(storage), _levels(levels), _field(field) {
        for (const auto& [type, stock, infinite] : RewardsByBoost) {
            // The first `type` is the map's key; the second begins the arguments from which the
            // boost is constructed in place.
            _boosts.try_emplace(type, type, storage, time);
            rewards.AddHandler(stock, [this, type](float count) { AddBoost(type, RewardCount(count)); });
            rewards.AddHandler(infinite, [this, type](float seconds) { AddBoostInfinityTime(type, seconds); });
        }
    }

    Helmsa::IBindable<bool> GetBoostState(PregameBoostType type) const override { return _boosts.at(type).IsChosen; }
    Helmsa::IBindable<int> GetBoostCount(PregameBoostType type) const override { return _boosts.at(type).Count; }
    Helmsa::IBindable<bool> GetBoostLocked(PregameBoostType type) const override { return _boosts.at(type).IsLocked; }
    Helmsa::IBindable<int> GetBoostUnlockLevel(PregameBoostType type) const override {
        return _boosts.at(type).UnlockLevel;
    }
    Helmsa::IBindable<bool> GetBoostInfinity(PregameBoostType type) const override {
        return _boosts.at(type).Infinite.IsOpen();
    }
    Helmsa::IBindable<std::optional<Ticks>> GetBoostInfinityTimestampUtc(PregameBoostType type) const override {
        return _boosts.at(type).Infinite.End();
    }

    void InitPregameBoosts() override {
        for (auto& [type, boost] : _boosts) {
            const PregameBoostConfig& config = _config->GetConfigFor(type);
            // When choices are not remembered, the boost starts unchosen whatever was stored. The
            // value is set directly and not through `SetChosen`, which would test it against a
            // count that is not loaded yet.
            boost.IsChosen.SetValue(_config->RememberSelection && _storage.LoadBool(Key(type, "ENABLED")));
            boost.Count.SetValue(_storage.LoadCount(Key(type, "COUNT"), config.InitialCount));
            boost.UnlockLevel.SetValue(config.UnlockLevel);
            boost.Infinite.Load();
        }
        // Bound last, because `SetLocks` compares the level with the unlock levels filled in
        // above.
        _levels.CurrentLevel().Bind(this, &PregameBoostsService::SetLocks);
    }

    void ResetBoostsState() override {
        if (_config->RememberSelection)
            return;
        for (const auto& [type, boost] : _boosts)
            DisableBoost(type);
    }

    void EnableBoost(PregameBoostType type) override { SetChosen(type, true); }
    void DisableBoost(PregameBoostType type) override { SetChosen(type, false); }
    // Switching on a boost with no stock leaves it off, since `SetChosen` has the last word.
    void SwitchBoostEnabled(PregameBoostType type) override { SetChosen(type, !_boosts.at(type).IsChosen.Value()); }

    void AddBoost(PregameBoostType type, int count) override {
        if (count < 0)
            Helmsa::Logger::LogWarning("Added count of pregame boosts is less then zero. It will be ignored.");
        else
            SetStock(type, AddToCount(_boosts.at(type).Count.Value(), count));
    }

    void AddBoostInfinityTime(PregameBoostType type, float seconds) override {
        _boosts.at(type).Infinite.Extend(seconds);
    }

    bool ActivateEnabledBoosts() override {
        bool hasFired = false;
        for (const auto& [type, boost] : _boosts) {
            // An open window fires the boost even if it is not chosen, and costs nothing. With 3
            // in stock and the boost chosen, a start leaves 2 without a window and 3 with one.
            const bool isInfinite = boost.Infinite.IsOpen().Value();
            if (!isInfinite && !(boost.IsChosen.Value() && boost.Count.Value() > 0))
                continue;
            Fire(type);
            if (!isInfinite)
                SetStock(type, boost.Count.Value() - 1);
            hasFired = true;
        }
        // Has to follow the loop, which still reads the choices that this clears.
        ResetBoostsState();
        return hasFired;
    }

private:
    void Fire(PregameBoostType type) {
        // One configured number serves both boosts: for Lightning it is a number of items, cut to
        // a whole one (2.9 gives 2), and for Clock it is the time to add.
        const float value = _config->GetConfigFor(type).Value;
        switch (type) {
        case PregameBoostType::Lightning: _field.DestroyNonGoalItems(static_cast<int>(value)); break;
        case PregameBoostType::Clock: _field.AddTime(value, true); break;
        }
    }

    void SetLocks(const LevelTuplePtr& level) {
        // The unlock level itself is open: with 5, level 4 is locked and level 5 is not. Without a
        // level everything is locked.
        for (auto& [type, boost] : _boosts)
            boost.IsLocked.SetValue(!level || level->LevelCorrectNumber < boost.UnlockLevel.Value());
    }

    void SetChosen(PregameBoostType type, bool isWanted) {
        PregameBoost& boost = _boosts.at(type);
        // A boost can be chosen only while it is in stock, and it is this outcome, not the wish,
        // that gets saved.
        const bool isChosen = isWanted && boost.Count.Value() > 0;
        _storage.SaveBool(Key(type, "ENABLED"), isChosen);
        boost.IsChosen.SetValue(isChosen);
    }

    void SetStock(PregameBoostType type, int count) {
        _storage.SaveInt(Key(type, "COUNT"), count);
        _boosts.at(type).Count.SetValue(count);
        if (count == 0)
            DisableBoost(type);
    }

    IPregameBoostsConfigModel& _config;
    IStorageModel& _storage;
    ILevelModel& _levels;
    IGameFieldService& _field;
    std::map<PregameBoostType, PregameBoost> _boosts;
};

} // namespace

void InstallPregameBoosts(Plinthos::Installer& installer) {
    // Built eagerly because the constructor registers the reward handlers; they must be in place
    // before the first boost reward is granted.
    installer.FastBind<PregameBoostsService, IPregameBoostsModel, IPregameBoostsService>().Eager();
}

} // namespace Corvantis::Tessary

// Stock, locks and cooldowns of the in-level boosts, and the counts that a game mode puts in their place.
#include "models/boosts/boosts.h"

#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/game_field/game_field_model.h"
#include "models/game_field/game_field_service.h"
#include "models/game_mode/game_mode.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

// Keeps each boost's stock, lock, unlimited flag and last use in one map, and lets the game mode
// replace them. Storage gives the first counts in LoadBoostData, and ApplyMode then lays locks and
// mode counts over them. Later changes of stock go through SetStock, which saves before it
// publishes, whether they come from a use or from a reward. The last use is kept in memory alone,
// so a cooldown does not outlive the run.
constexpr int UnlimitedCount = -1;

// The constructor makes map entries from these rows alone, and lookups use `at`, which throws for
// a type without a row. A new boost needs its row here before anything can ask for it.
constexpr std::pair<const char*, BoostType> BoostsByReward[] = {
    {RewardIds::Magnet, BoostType::Magnet},
    {RewardIds::Fan, BoostType::Fan},
    {RewardIds::Undo, BoostType::Back},
    {RewardIds::Freeze, BoostType::Freeze},
};

// The name of the type is part of the stored key, so renaming a type would leave its saved stock
// behind.
std::string CountKey(BoostType type) {
    return std::string(Helmsa::NameOf(type)) + "_BOOST_COUNT";
}

std::string ModeCountKey(BoostType type) {
    return std::string(Helmsa::NameOf(type)) + "_BOOST_MODE_COUNT";
}

struct Boost {
    Helmsa::Mutable<int> Count;
    Helmsa::Mutable<bool> IsAvailable;
    Helmsa::Mutable<bool> IsUnlimited;
    // Empty until the first use, which therefore never waits for a cooldown.
    std::optional<Ticks> LastUsedUtc;
};

class BoostsService final : public IBoostsModel, public IBoostsService, public Helmsa::Owner {
public:
    BoostsService(IBoostsConfigModel& config, IStorageModel& storage, ITimeManager& time, IGameModeModel& gameMode,
                  IGameFieldModel& field, IGameFieldBoostsHandler& handler, IRewardsService& rewards)
        : _config(config), _storage(storage), _time(time), _gameMode(gameMode), _field(field), _handler(handler) {
        for (const auto& [rewardId, type] : BoostsByReward) {
            _boosts.try_emplace(type);
            rewards.AddHandler(rewardId, [this, type](float count) { AddBoost(type, RewardCount(count)); });
        }
    }

    Helmsa::IBindable<int> BoostsCount(BoostType type) const override { return _boosts.at(type).Count; }
    Helmsa::IBindable<bool> BoostsAvailability(BoostType type) const override { return _boosts.at(type).IsAvailable; }
    Helmsa::IBindable<bool> BoostsUnlimitedState(BoostType type) const override { return _boosts.at(type).IsUnlimited; }

    void LoadBoostData() override {
        for (auto& [type, boost] : _boosts)
            boost.Count.SetValue(_storage.LoadCount(CountKey(type), _config->GetConfigFor(type).InitialCount));
        // The stock is loaded before this binding, because ApplyMode may put the mode's count in
        // its place and a later load would overwrite that.
        _gameMode.Config().Bind(this, &BoostsService::ApplyMode);
        _field.CurrentLevel().Bind(this, &BoostsService::OnLevelChanged, false);
    }

    void UseBoost(BoostType type) override {
        Boost& boost = _boosts.at(type);
        const bool isAffordable = boost.IsUnlimited.Value() || boost.Count.Value() > 0;
        // TryApply stands last because it acts on the field: the earlier tests must pass before
        // anything happens there, and its own refusal still leaves stock and cooldown untouched.
        if (!_field.IsPlaying().Value() || !isAffordable || IsCoolingDown(type) || !TryApply(type))
            return;

        if (!boost.IsUnlimited.Value())
            SetStock(type, boost.Count.Value() - 1);
        // An unlimited use starts the cooldown too.
        boost.LastUsedUtc = _time.CurrentTimestampUtc().Value();
        BoostUsed(type);
    }

    void AddBoost(BoostType type, int count) override {
        if (count < 0)
            Helmsa::Logger::LogError("Attempt to add negative count of boosts");
        SetStock(type, AddToCount(_boosts.at(type).Count.Value(), count));
    }

private:
    bool IsCoolingDown(BoostType type) const {
        const std::optional<Ticks> lastUsed = _boosts.at(type).LastUsedUtc;
        // The end of the cooldown is already free: with 10 seconds, a boost used at second 100 is
        // refused at 109 and allowed at 110.
        return lastUsed &&
               _time.CurrentTimestampUtc().Value() - *lastUsed < SecondsToTicks(_config->GetConfigFor(type).Cooldown);
    }

    bool TryApply(BoostType type) {
        switch (type) {
        case BoostType::Magnet: return _handler.TryCollectThreeGoalItems();
        case BoostType::Back: return _handler.TryUndoCollection();
        case BoostType::Fan: _handler.BlowItems(); break;
        case BoostType::Freeze: _handler.FreezeTime(_config->GetConfigFor(type).Duration); break;
        }
        // Reached by the boosts that have no way to refuse, so their use is always paid.
        return true;
    }

    // Both keys, so that the stock follows the player into and out of a mode.
    void SetStock(BoostType type, int count) {
        _storage.SaveInt(CountKey(type), count);
        _storage.SaveInt(ModeCountKey(type), count);
        _boosts.at(type).Count.SetValue(count);
    }

    bool IsEasyMode() const { return _gameMode.ModeType().Value() == GameModeType::Easy; }

    // In the easy mode the mode's list alone says what is unlocked.
    void OnLevelChanged() {
        if (!IsEasyMode())
            ApplyMode();
    }

    void ApplyMode() {
        // Locks come first, since SetLocks writes both flags of each boost and would undo what the
        // mode's list sets below. Without a current level the flags stay as they were.
        if (const std::optional<int> level = _field.CurrentLevel().Value())
            SetLocks(*level);
        for (const GameModeBoosterConfig& entry : _gameMode.Settings().BoostersConfig) {
            if (const std::optional<BoostType> type = Helmsa::ParseEnum<BoostType>(entry.BoosterType))
                SetModeCount(*type, entry.BoosterCount);
            else
                Helmsa::Logger::LogError("The game mode lists an unknown booster: " + entry.BoosterType);
        }
    }

    void SetLocks(int level) {
        for (auto& [type, boost] : _boosts) {
            const int unlockedLevel = _config->GetConfigFor(type).UnlockedLevel;
            // With an unlock level of 5, level 4 is locked, level 5 is available and unlimited,
            // and level 6 is available but takes from the stock.
            boost.IsAvailable.SetValue(level >= unlockedLevel);
            boost.IsUnlimited.SetValue(level == unlockedLevel);
        }
    }

    void SetModeCount(BoostType type, int count) {
        Boost& boost = _boosts.at(type);
        if (IsEasyMode())
            boost.IsAvailable.SetValue(true);
        // An entry of -1 sets the flag and leaves the count alone. Another number, say 3, is the
        // fallback handed to the load of the mode's own key.
        if (count == UnlimitedCount)
            boost.IsUnlimited.SetValue(true);
        else
            boost.Count.SetValue(_storage.LoadCount(ModeCountKey(type), count));
    }

    IBoostsConfigModel& _config;
    IStorageModel& _storage;
    ITimeManager& _time;
    IGameModeModel& _gameMode;
    IGameFieldModel& _field;
    IGameFieldBoostsHandler& _handler;
    std::map<BoostType, Boost> _boosts;
};

} // namespace

void InstallBoosts(Plinthos::Installer& installer) {
    installer.FastBind<BoostsService, IBoostsModel, IBoostsService>().Eager();
}

} // namespace Corvantis::Tessary

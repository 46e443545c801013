// A chest is a counter, a stored mark at which its present interval began, and a table of rewards.
#include "models/bonus_chest/bonus_chests.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "core/config/remote_config.h"
#include "core/storage/storage_model.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "models/stars/stars.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

/// A draw pays the last entry of its group whose threshold it reaches. An entry without an id pays nothing.
struct Odds {
    // Within a group the thresholds have to rise and start at 0. GenerateReward searches by order,
    // and it steps back one entry, which must exist even for the lowest draw.
    float Threshold;
    const char* RewardId = nullptr;
    float Value = 1;
};

struct ChestRules {
    const char* MarkKey;
    const char* NotFullError;
    AnalyticsEvent (*Collected)();
    std::vector<std::vector<Odds>> RewardsTable;
};

ChestRules StarChestRules() {
    using namespace RewardIds;
    // With an even draw from 0 to 1, the first group pays 5, 10 or 15 coins at 60, 30 and 10
    // percent. The last entries of the other two have no id, so they pay nothing in 10 and 60
    // percent of draws.
    return {"LAST_COLLECTED_STARS",
            "Attempt to open unavailable star chest!",
            Events::StarChestCollected,
            {{{0, Coins, 5}, {0.6f, Coins, 10}, {0.9f, Coins, 15}},
             {{0, Magnet}, {0.1f, Undo}, {0.5f, Fan}, {0.7f, Freeze}, {0.9f}},
             {{0, ClockPregame}, {0.1f, LightningPregame}, {0.2f, Lives, 5}, {0.4f}}}};
}

ChestRules LevelChestRules() {
    using namespace RewardIds;
    // The second group has no empty entry, so this chest pays a booster each time as well as
    // coins. Only the third can pay nothing, from 0.6 upwards.
    return {"LAST_CHEST_LEVEL",
            "Try collect chest level chest when it is not available!",
            Events::LevelChestCollected,
            {{{0, Coins, 5}, {0.5f, Coins, 10}, {0.8f, Coins, 15}},
             {{0, Magnet}, {0.25f, Undo}, {0.55f, Fan}, {0.85f, Freeze}},
             {{0, ClockPregame}, {0.2f, LightningPregame}, {0.6f}}}};
}

// Bundles what both chests need. Each chest keeps its own copy, but the copies hold references to
// the same services.
struct ChestServices {
    ChestServices(IStorageModel& storage, IRewardsService& rewards, IAnalyticsService& analytics,
                  Engine::Random& random)
        : Storage(storage), Rewards(rewards), Analytics(analytics), Random(random) {}

    IStorageModel& Storage;
    IRewardsService& Rewards;
    IAnalyticsService& Analytics;
    Engine::Random& Random;
};

template <class Contract>
class BonusChest : public Contract, public Helmsa::Owner {
public:
    Helmsa::IBindable<int> Interval() const override { return _interval; }
    Helmsa::IBindable<float> Progress() const override { return _progress; }
    float LastSeenProgress() const override { return _lastSeenProgress; }
    void UpdateLastSeenProgress() override { _lastSeenProgress = _progress.Value(); }

    std::vector<Reward> CollectChest() override {
        // CanCollect comes from the contract. As that is a template parameter, the name is only
        // found through `this->`.
        if (!this->CanCollect()) {
            Helmsa::Logger::LogError(_rules.NotFullError);
            return {};
        }
        // Moves the mark to the start of the interval now under way, so that the surplus counts
        // towards the next chest. With mark 10, count 37 and interval 10, the remainder is 7 and
        // the new mark 30. The two full intervals passed pay a single chest. The interval must not
        // be zero here.
        SetMark(_count - (_count - _mark) % _interval.Value());
        // The count is unchanged, but the gathered amount and the progress have to be worked out
        // again from the new mark.
        SetCount(_count);
        const std::vector<Reward> rewards = GenerateReward();
        for (const Reward& reward : rewards)
            _services.Rewards.CollectReward(reward);
        _services.Analytics.FireEvent(_rules.Collected());
        return rewards;
    }

protected:
    BonusChest(ChestRules rules, const ChestServices& services) : _rules(std::move(rules)), _services(services) {}

    // Has to run before the first SetCount, which works from the mark and the interval set here.
    // It leaves the progress itself alone.
    void Load(int interval) {
        if (interval < 1)
            Helmsa::Logger::LogError("A chest's interval must be at least 1. This chest will never fill.");
        _interval.SetValue(interval);
        _mark = std::max(0, _services.Storage.LoadInt(_rules.MarkKey));
    }

    void SetMark(int mark) {
        _mark = mark;
        _services.Storage.SaveInt(_rules.MarkKey, mark);
    }

    void SetCount(int count) {
        _count = count;
        _gathered.SetValue(count - _mark);
        const auto interval = static_cast<float>(_interval.Value());
        // With mark 30, count 37 and interval 10 the progress is 0.7. A count beyond the interval
        // stays at 1, one below the mark at 0, and an interval under 1 gives 0 without dividing.
        _progress.SetValue(interval < 1 ? 0 : std::clamp(static_cast<float>(count - _mark) / interval, 0.0f, 1.0f));
    }

    Helmsa::Mutable<int> _interval;
    Helmsa::Mutable<int> _gathered;
    int _mark = 0;

private:
    std::vector<Reward> GenerateReward() const {
        std::vector<Reward> rewards;
        for (const std::vector<Odds>& group : _rules.RewardsTable) {
            // `upper_bound` finds the first threshold above the draw, and the entry before it is
            // the one reached. In the star chest's first group, 0.55 pays 5 coins, and exactly 0.6
            // already pays 10.
            const Odds& drawn =
                *std::prev(std::ranges::upper_bound(group, _services.Random.Value(), {}, &Odds::Threshold));
            if (drawn.RewardId)
                rewards.push_back({drawn.RewardId, drawn.Value});
        }
        return rewards;
    }

    ChestRules _rules;
    ChestServices _services;
    Helmsa::Mutable<float> _progress;
    float _lastSeenProgress = 0;
    int _count = 0;
};

class StarChestService final : public BonusChest<IStarChestService> {
public:
    StarChestService(ChestServices& services, IStarsModel& stars, IStarChestConfigModel& config,
                     IRemoteConfigModel& remote)
        : BonusChest(StarChestRules(), services), _stars(stars), _config(config), _remote(remote) {}

    Helmsa::IBindable<int> CurrentStars() const override { return _gathered; }

    void InitData() override {
        // A usable remote interval takes precedence over the local configuration. The mark must be
        // loaded before the stars are bound, as OnStarsChanged compares with it.
        Load(RemoteInterval().value_or(_config->StarsInterval));
        // A later remote configuration without a usable interval keeps the present one and does
        // not go back to the local value.
        _remote.RemoteConfig().Bind(this, [this] { _interval.SetValue(RemoteInterval().value_or(_interval.Value())); });
        _stars.TotalStars().Bind(this, &StarChestService::OnStarsChanged);
        UpdateLastSeenProgress();
    }

private:
    // An interval below 1 counts as absent, so a remote value cannot stop the chest from filling.
    std::optional<int> RemoteInterval() const {
        const RemoteConfigPtr remote = _remote.RemoteConfig().Value();
        if (!remote || !remote->StarChestRemoteConfig || remote->StarChestRemoteConfig->StarsInterval < 1)
            return std::nullopt;
        return remote->StarChestRemoteConfig->StarsInterval;
    }

    void OnStarsChanged(int total) {
        // The mark follows the total down, so the gathered stars restart at 0 and do not go
        // negative. With mark 30 and 29 stars left, the mark becomes 29, and the next star counts
        // at once. A loss that stays above the mark only lowers the gathered number.
        if (total < _mark) // a staked star was lost
            SetMark(std::max(0, total));
        SetCount(std::max(0, total));
    }

    IStarsModel& _stars;
    IStarChestConfigModel& _config;
    IRemoteConfigModel& _remote;
};

class LevelChestService final : public BonusChest<ILevelChestService> {
public:
    LevelChestService(ChestServices& services, ILevelModel& levels, ILevelChestConfigModel& config)
        : BonusChest(LevelChestRules(), services), _levels(levels), _config(config) {}

    // The level number at which the present interval is full: a mark of 20 with an interval of 10
    // gives 30.
    int RequiredLevelNumber() const override { return _mark + _interval.Value(); }

    void InitData() override {
        Load(_config->LevelInterval);
        _levels.CurrentLevel().Bind(this, &LevelChestService::OnLevelChanged);
    }

private:
    void OnLevelChanged(const LevelTuplePtr& level) {
        // Without a level the count equals the mark, which shows as no progress.
        SetCount(level ? std::max(0, level->LevelCorrectNumber) : _mark);
        // Only the first real level sets the last seen progress. Later ones leave it, so that a
        // gain shows as a difference between it and the current progress. A null level does not
        // use up this first time.
        if (level && !std::exchange(_hasSeenLevel, true))
            UpdateLastSeenProgress();
    }

    ILevelModel& _levels;
    ILevelChestConfigModel& _config;
    bool _hasSeenLevel = false;
};

} // namespace

void InstallBonusChests(Plinthos::Installer& installer) {
    // Both chest services take ChestServices in their constructors, so it needs a binding of its
    // own.
    installer.FastBind<ChestServices>();
    installer.FastBind<LevelChestService, ILevelChestService>();
    installer.FastBind<StarChestService, IStarChestService>();
}

} // namespace Corvantis::Tessary

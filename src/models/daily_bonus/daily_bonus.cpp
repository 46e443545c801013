// Keeps the streak, and the two moments that move it: the next midnight and the one after.
#include "models/daily_bonus/daily_bonus.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/lobby_events.h"
#include "core/config/bonus_config.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

constexpr const char* LastCollectedRewardTimeKey = "LAST_COLLECTED_DAILY_REWARD";
constexpr const char* CollectedRewardsCountKey = "DAILY_COLLECTED_REWARDS_COUNT";

DateTime LocalMidnightAfter(Ticks timestampUtc) {
    return ToLocalTime({timestampUtc}).Date() + TicksPerDay;
}

class DailyBonusService final : public IDailyBonusModel, public IDailyBonusService, public Helmsa::Owner {
public:
    DailyBonusService(IStorageModel& storage, IDailyBonusConfigModel& config, IRewardsService& rewards,
                      ITimeManager& time, ILevelModel& levels, IAnalyticsService& analytics,
                      ITutorialsService& tutorials)
        : _storage(storage), _config(config), _rewards(rewards), _time(time), _levels(levels), _analytics(analytics),
          _tutorials(tutorials) {
        for (const char* tutorialId : {DailyRewardFirstLookTutorial, "DailyRewardModalFirstLookTutorial"})
            tutorials.AddCondition(tutorialId, [this] { return _isAvailable.Value(); });
    }

    Helmsa::IBindable<bool> IsAvailable() const override { return _isAvailable; }
    Helmsa::IBindable<bool> CanCollectNext() const override { return _canCollectNext; }
    Helmsa::IBindable<std::optional<Ticks>> NextBonusTimestampUtc() const override { return _nextBonusUtc; }
    const std::vector<Reward>& CollectedRewards() const override { return _collected; }
    bool ForceShowFromLobby() const override { return _forceShowFromLobby; }
    void SetForceShowFromLobby(bool isForced) override { _forceShowFromLobby = isForced; }

    void InitDailyBonusData() override {
        const Ticks lastClaim = _storage.LoadInt64(LastCollectedRewardTimeKey);
        const int count = IsStreakAlive(lastClaim) ? _storage.LoadInt(CollectedRewardsCountKey) : 0;
        if (count > 0) {
            ContinueStreak(count, lastClaim);
        } else {
            SetInitialState();
            _forceShowFromLobby = _tutorials.IsTutorialPassed(DailyRewardFirstLookTutorial);
        }
        _levels.CurrentLevel().Bind(this, [this](const LevelTuplePtr& level) {
            _isAvailable.SetValue(level && level->LevelCorrectNumber >= _config->UnlockLevel);
        });
    }

    std::vector<Reward> CollectBonus(int rewardMultiply) override {
        if (!_isAvailable.Value())
            return Refuse("Attempt to collect reward while feature is not available!");
        if (!_canCollectNext.Value())
            return Refuse("Attempt to collect reward while it is not available!");
        if (IsPaidOut()) {
            SetInitialState();
            return Refuse("Attempt to collect reward that is not in the config list!");
        }

        const int day = static_cast<int>(_collected.size());
        const Reward& reward = _config->Rewards[day];
        const auto multiplier = static_cast<float>(rewardMultiply);
        _rewards.CollectReward({reward.Id, multiplier * std::trunc(reward.Value)});
        _analytics.FireEvent(Events::DailyBonusCollected(day));

        // The device's date has no say here: if it had, setting it ahead would make every claim the first again. Nor
        // does a claim move a stamp that is still to come back, or switching back to its date would pay again.
        const Ticks stamp =
            std::max(_time.CurrentTimestampUtc().Value(), _storage.LoadInt64(LastCollectedRewardTimeKey));
        _storage.SaveInt64(LastCollectedRewardTimeKey, stamp);
        ContinueStreak(day + 1, stamp);
        return {{reward.Id, multiplier * reward.Value}};
    }

private:
    static std::vector<Reward> Refuse(std::string_view reason) {
        Helmsa::Logger::LogError(reason);
        return {};
    }

    bool IsPaidOut() const { return _collected.size() >= _config->Rewards.size(); }

    bool IsStreakAlive(Ticks lastClaimUtc) const {
        return lastClaimUtc > UnixEpochTicks && lastClaimUtc < DateTime::FromDate(9999, 1, 1).Timestamp &&
               _time.DeviceNowLocal() - LocalMidnightAfter(lastClaimUtc) < TicksPerDay;
    }

    // A claim that is still to come was made before the clock was set back, or is damaged. It keeps its stamp, or
    // setting the clock ahead again would find the next due at once; and the next is due a day from now at the latest,
    // or it would wait for as long as the clock went back.
    void ContinueStreak(int count, Ticks lastClaimUtc) {
        SetCollectedCount(count);
        const Ticks next = std::min(ToUniversalTime(LocalMidnightAfter(lastClaimUtc)).Timestamp,
                                    _time.CurrentTimestampUtc().Value() + TicksPerDay);
        SetNextRewardTime(next);
        const Helmsa::Scope wait = _wait;
        _time.AddCallback(next, wait, [this] { SetAvailable(); });
        _time.AddCallback(next + TicksPerDay, wait, [this] { SetInitialState(); });
    }

    void SetAvailable() {
        _canCollectNext.SetValue(true);
        if (IsPaidOut())
            SetInitialState();
    }

    void SetInitialState() {
        SetCollectedCount(0);
        SetNextRewardTime(std::nullopt);
    }

    void SetCollectedCount(int count) {
        _collected = _config->Rewards;
        _collected.resize(std::min(_collected.size(), static_cast<std::size_t>(count)));
        _storage.SaveInt(CollectedRewardsCountKey, count);
        OnRewardsChanged();
    }

    void SetNextRewardTime(std::optional<Ticks> timestampUtc) {
        _wait.End();
        _nextBonusUtc.SetValue(timestampUtc);
        _canCollectNext.SetValue(!timestampUtc);
    }

    IStorageModel& _storage;
    IDailyBonusConfigModel& _config;
    IRewardsService& _rewards;
    ITimeManager& _time;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
    ITutorialsService& _tutorials;

    Helmsa::Mutable<bool> _isAvailable;
    Helmsa::Mutable<bool> _canCollectNext;
    Helmsa::Mutable<std::optional<Ticks>> _nextBonusUtc;
    std::vector<Reward> _collected;
    Helmsa::Lifetime _wait;
    bool _forceShowFromLobby = false;
};

} // namespace

void InstallDailyBonus(Plinthos::Installer& installer) {
    installer.FastBind<DailyBonusService, IDailyBonusModel, IDailyBonusService>();
}

} // namespace Corvantis::Tessary

// When each prompt is due, what it remembers, and what accepting it does.
#include "models/prompts/call_to_action.h"

#include "core/application/application_service.h"
#include "core/config/links_config.h"
#include "core/config/prompts_config.h"
#include "core/storage/storage_model.h"
#include "core/time/time_manager.h"
#include "models/levels/levels.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Each prompt stores these behind its own prefix.
constexpr const char* PerformedKey = "SUBSCRIBED";
// Key joins the prefix and the name with an underscore, so the community group stores this one as
// "FBG_REWARD_GRANTED". Changing a prefix or a name would leave what players have already saved
// unread.
constexpr const char* RewardGrantedKey = "REWARD_GRANTED";
constexpr const char* AttemptsAmountKey = "ATTEMPTS_AMOUNT";
constexpr const char* LastAttemptTimestampUtcKey = "LAST_ATTEMPT_TIME_UTC";
constexpr const char* LastAttemptLevelKey = "LAST_ATTEMPT_LEVEL";
constexpr const char* EntersAmountKey = "ENTERS_AMOUNT";

// Bundles what every prompt needs, so that a subclass passes on one argument. It holds references
// only, and the prompts keep a reference to it, so it has to outlive them.
struct CallToActionServices {
    CallToActionServices(IStorageModel& storage, ILevelModel& levels, ITimeManager& time, IRewardsService& rewards,
                         IProceduralAnimationService& flyOuts, IApplicationService& application)
        : Storage(storage), Levels(levels), Time(time), Rewards(rewards), FlyOuts(flyOuts), Application(application) {}

    IStorageModel& Storage;
    ILevelModel& Levels;
    ITimeManager& Time;
    IRewardsService& Rewards;
    IProceduralAnimationService& FlyOuts;
    IApplicationService& Application;
};

// A default value means that nothing has been shown yet: no attempts, no time, and level 0.
struct Showings {
    int Attempts = 0;
    std::optional<Ticks> LastTimestampUtc;
    int LastLevel = 0;
};

// The life of a prompt, shared by its kinds. CheckNeedToShow makes it due, TrackAttempt uses up a
// showing, and CountActionPerformed records the acceptance and arms two flags. TryGrantReward and
// TryPerformAction then each consume one of them. A subclass supplies the condition, the rewards
// and the address, and decides when to call CheckNeedToShow.
template <class Contract>
class BaseCallToActionService : public Contract, public Helmsa::Owner {
public:
    // All saved state is loaded before the subclass gets its turn, because its setup may lead to
    // CheckNeedToShow, which reads the showings.
    void Initialize() final {
        IStorageModel& storage = _services.Storage;
        _isPerformed = storage.LoadBool(Key(PerformedKey));
        _isRewardGranted = storage.LoadBool(Key(RewardGrantedKey));
        _showings = {storage.LoadIntNullable(Key(AttemptsAmountKey)).value_or(0),
                     storage.LoadInt64Nullable(Key(LastAttemptTimestampUtcKey)),
                     storage.LoadIntNullable(Key(LastAttemptLevelKey)).value_or(0)};
        // The last run ended between the acceptance and its reward.
        if (_isPerformed && !_isRewardGranted)
            PayRewards();
        InitializeInternal();
    }

    bool ShouldBeShown() const final { return _shouldBeShown; }

    // Time and level are kept along with the count: the rest is measured from this time, and a
    // subclass can space its showings by this level. All three are saved at once, so a restart
    // does not give showings back.
    void TrackAttempt() final {
        _shouldBeShown = false;
        _showings = {AddToCount(_showings.Attempts, 1), _services.Time.NowUtc().Timestamp,
                     _services.Levels.CurrentLevelNumber()};
        _services.Storage.SaveInt(Key(AttemptsAmountKey), _showings.Attempts);
        _services.Storage.SaveInt64Nullable(Key(LastAttemptTimestampUtcKey), _showings.LastTimestampUtc);
        _services.Storage.SaveInt(Key(LastAttemptLevelKey), _showings.LastLevel);
    }

    void CountActionPerformed() final {
        _showings = {};
        _shouldBeShown = false;
        CountActionPerformedInternal();
        // A reward is paid once per player. Once the granted flag is saved, later acceptances
        // still arm the action but no payment.
        _shouldGrantReward = !_isRewardGranted;
        _shouldPerformAction = true;
    }

    Helmsa::Promise<> TryGrantReward() final {
        // The flag is cleared even when there is nothing to pay, so a repeated call ends at once.
        if (!std::exchange(_shouldGrantReward, false) || GetRewards().empty())
            co_return;
        // The payment is made and saved before the flight and the wait, so leaving the game during
        // them costs the player only the show. The flight itself is not awaited; the configured
        // delay decides when this ends.
        PayRewards();
        _services.FlyOuts.ScheduleAndPlayAnimation({.Rewards = GetRewards()});
        co_await _services.Time.Await(Config().RewardDisplayDelay);
    }

    bool TryPerformAction() final {
        // Clearing the flag first means that one acceptance opens the address once, however often
        // this is called.
        if (!std::exchange(_shouldPerformAction, false))
            return false;
        _services.Application.OpenURL(ActionUrl());
        return true;
    }

protected:
    // Nothing is loaded here. The subclass is not built yet, so a virtual call would not reach its
    // overrides; that is why Initialize is a separate step.
    BaseCallToActionService(std::string dataPrefix, CallToActionServices& services)
        : _services(services), _dataPrefix(std::move(dataPrefix)) {}

    virtual const CallToActionConfig& Config() const = 0;
    virtual void InitializeInternal() = 0;
    /// The prompt's own condition for being due.
    virtual bool CanPerformAction() const = 0;
    virtual void CountActionPerformedInternal() = 0;
    virtual std::vector<Reward> GetRewards() const = 0;
    virtual std::string ActionUrl() const = 0;

    /// Makes the prompt due, or starts its rest when the showings are used up. It never takes "due" back.
    void CheckNeedToShow() {
        if (_services.Levels.CurrentLevelNumber() < Config().MinLevelForAvailable || !CanPerformAction())
            return;
        ITimeManager& time = _services.Time;
        // Removed before every decision, so repeated checks, such as one per level change, leave
        // one reset registered at most.
        time.RemoveCallback(this, &BaseCallToActionService::ResetAttempts);
        // With a limit of 3, the prompt becomes due at 0, 1 and 2 attempts; at 3 the rest is
        // scheduled instead.
        if (_showings.Attempts < Config().ShowAttemptCount) {
            _shouldBeShown = true;
            return;
        }
        // The rest runs from the last showing and not from this check. With a cooldown of 3600
        // seconds and a last showing 20 minutes ago, the reset falls 40 minutes from now. Without
        // a saved time it runs from now.
        const Ticks restBegan = _showings.LastTimestampUtc.value_or(time.NowUtc().Timestamp);
        time.AddCallback(restBegan + Config().ResetAttemptsCooldownSec * TicksPerSecond, this,
                         &BaseCallToActionService::ResetAttempts);
    }

    bool IsPerformed() const { return _isPerformed; }
    // Left for the subclass to call, since only a prompt that ends for good should be remembered
    // as accepted. Saved at once, so that Initialize can make up for a reward that was not paid
    // before the game closed.
    void SetPerformed() {
        _services.Storage.SaveBool(Key(PerformedKey), true);
        _isPerformed = true;
    }

    int LastAttemptLevel() const { return _showings.LastLevel; }
    std::string Key(const char* name) const { return _dataPrefix + "_" + name; }
    CallToActionServices& Services() const { return _services; }

private:
    // Only the count goes; the time and level of the last showing stay, so a condition based on
    // that level still applies. The prompt does not become due here, but at the next
    // CheckNeedToShow.
    void ResetAttempts() {
        _services.Storage.DeleteSave(Key(AttemptsAmountKey));
        _showings.Attempts = 0;
    }

    // Reached from Initialize, without a flight, and from TryGrantReward, with one. It does not
    // check the granted flag itself, so its callers must.
    void PayRewards() {
        for (const Reward& reward : GetRewards())
            _services.Rewards.CollectReward(reward);
        _services.Storage.SaveBool(Key(RewardGrantedKey), true);
        _isRewardGranted = true;
    }

    CallToActionServices& _services;
    std::string _dataPrefix;
    Showings _showings;
    // This flag and the next are saved. The three after them live only in memory: after a restart
    // an unpaid reward is found from the saved pair, while an address not yet opened is forgotten.
    bool _isPerformed = false;
    bool _isRewardGranted = false;
    bool _shouldBeShown = false;
    bool _shouldGrantReward = false;
    bool _shouldPerformAction = false;
};

// Checks on level changes whether it is due, until it is accepted. Acceptance is saved, so later
// runs do not start watching at all.
class CommunityGroupService final : public BaseCallToActionService<ICommunityGroupService> {
public:
    CommunityGroupService(CallToActionServices& services, ICommunityGroupConfigModel& config,
                          IGeneralLinksConfigModel& links)
        : BaseCallToActionService("FBG", services), _config(config), _links(links) {}

private:
    const CallToActionConfig& Config() const override { return *_config; }
    std::string ActionUrl() const override { return _links->CommunityGroupURL; }

    void InitializeInternal() override {
        // Bound to a lifetime of its own and not to the service, so that acceptance can end the
        // watching while the service lives on.
        if (!IsPerformed())
            Services().Levels.CurrentLevel().Bind(_watchingLevels, [this] { CheckNeedToShow(); });
    }

    bool CanPerformAction() const override {
        // With ShowPerLevels at 5 and the last showing at level 20, the next can come from level
        // 25. Before any showing the last level is 0, so this allows level 5, and the configured
        // minimum level still applies on top.
        return Services().Levels.CurrentLevelNumber() >= AddToCount(LastAttemptLevel(), _config->ShowPerLevels);
    }

    void CountActionPerformedInternal() override {
        SetPerformed();
        // Without this, a later level change could make the accepted prompt due again, because
        // CheckNeedToShow does not look at the performed flag.
        _watchingLevels.End();
    }

    std::vector<Reward> GetRewards() const override {
        return {{RewardIds::Coins, static_cast<float>(_config->CoinsRewardAmount)}};
    }

    ICommunityGroupConfigModel& _config;
    IGeneralLinksConfigModel& _links;
    Helmsa::Lifetime _watchingLevels;
};

// Has no reward, so TryGrantReward ends at once and the granted flag stays unset. It does not call
// SetPerformed either, so an acceptance is not remembered as final.
class AttService final : public BaseCallToActionService<IAttService> {
public:
    AttService(CallToActionServices& services, IAttConfigModel& config)
        : BaseCallToActionService("ATT", services), _config(config) {}

private:
    const CallToActionConfig& Config() const override { return *_config; }
    /// This platform has no address for an application's settings page.
    std::string ActionUrl() const override { return {}; }
    void InitializeInternal() override {
        _enters = Services().Storage.LoadIntNullable(Key(EntersAmountKey)).value_or(0);
    }
    bool CanPerformAction() const override { return _enters >= _config->EntersForShow; }
    void CountActionPerformedInternal() override { _enters = 0; }
    std::vector<Reward> GetRewards() const override { return {}; }

    IAttConfigModel& _config;
    int _enters = 0;
};

} // namespace

void InstallCallsToAction(Plinthos::Installer& installer) {
    // Bound as itself, with no interface, because both prompts take this bundle in their
    // constructors.
    installer.FastBind<CallToActionServices>();
    installer.FastBind<AttService, IAttService>();
    installer.FastBind<CommunityGroupService, ICommunityGroupService>();
}

} // namespace Corvantis::Tessary

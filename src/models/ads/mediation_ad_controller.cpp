// Keeps an ad of each format loaded, reports what becomes of them, and keeps the player's consent in step with the
// mediation service.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/prompt_events.h"
#include "core/application/application_service.h"
#include "core/storage/storage_model.h"
#include "core/time/time_debugger.h"
#include "engine/scene/scheduler.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "helmsa/promise_tool.h"
#include "models/ads/ad_networks.h"
#include "models/ads/ad_provider.h"
#include "models/legal/legal.h"
#include "platform/ads/ad_mediation.h"
#include "platform/platform_settings.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;
using Params = std::vector<AnalyticsParam>;

// The stored answer has three states: true, false and nothing saved yet. ReconcileConsent treats
// the last two differently, since a stored false is a refusal by itself, while a missing value
// leaves the question to the mediation service.
constexpr const char* ConsentStorageKey = "AdsConsentAccepted";
constexpr const char* ConsentAnalyticsProperty = "adsConsentAccepted";
constexpr double ReloadDelay = 5;

Params ParamsOf(const AdInfo& ad) {
    return {{"revenue", AnalyticsValueToText(ad.Revenue)},
            {"ad_format", ad.AdFormat},
            {"ad_id", ad.AdUnitId},
            {"placement", ValueOrAbsent(ad.Placement)},
            {"creative_id", ad.CreativeId},
            {"dsp_name", ValueOrAbsent(ad.DspName)},
            {"latency_millis", std::to_string(ad.LatencyMillis)},
            {"network_placement", ad.NetworkPlacement},
            {"revenue_precision", ad.RevenuePrecision},
            {"network_name", ad.NetworkName}};
}

// No key here equals one of the AdInfo overload (err_latency_millis against latency_millis). That
// must stay so, because a failed display sends both lists in one event.
Params ParamsOf(const AdError& error) {
    return {{"err_code", error.Code},
            {"err_msg", error.Message},
            {"err_fail_info", error.AdLoadFailureInfo},
            {"mediation_err_msg", error.NetworkMessage},
            {"mediation_err_code", std::to_string(error.NetworkCode)},
            {"err_latency_millis", std::to_string(error.LatencyMillis)}};
}

// Start brings the mediation up, settles consent and only then subscribes and requests the first
// ads. From there the callbacks keep things going: a failed load is repeated after ReloadDelay,
// and a full-screen ad that is gone completes the promise of its show and requests the next one.
// The consent side is published through three bindables, which UpdateGdprState and
// UpdateGdprAvailability refresh.
class MediationAdController final : public IAdProvider, public IGdprProvider, public Helmsa::Owner {
public:
    // _units refers into the settings and does not copy them, so they must outlive the controller.
    // Any platform name other than "ios" gets the Android units.
    MediationAdController(AdMediation& mediation, const PlatformSettings& settings, IApplicationService& application,
                          ILegalService& legal, IAnalyticsService& analytics, IStorageModel& storage,
                          ITimeDebugger& timeDebugger, Engine::Scheduler& scheduler)
        : _mediation(mediation),
          _units(application.Platform() == "ios" ? settings.IosAdUnits : settings.AndroidAdUnits),
          _application(application), _analytics(analytics), _storage(storage), _timeDebugger(timeDebugger),
          _scheduler(scheduler) {
        // A refusal holds analytics back even in a run in which the mediation never starts.
        _isGdprNeeded.SetValue(storage.LoadBoolNullable(ConsentStorageKey) == false);
        // Registered after the stored refusal has been put into _isGdprNeeded, so whoever reads
        // this provider from now on already sees it.
        legal.RegisterGdprProvider(*this);
        application.HasInternetConnection().Bind(this, &MediationAdController::UpdateGdprAvailability);
    }

    // True while neither the mediation service nor the storage holds a consent. A stored false
    // still blocks, just like a missing value, because both differ from true.
    bool NeedBlockingInitialization() const override {
        return !_mediation.HasUserConsent() && _storage.LoadBoolNullable(ConsentStorageKey) != true;
    }

    Promise<> Initialize() override {
        // Later calls share the first call's promise, so Start, and with it Subscribe, runs once
        // and no callback is added twice.
        if (!_initialization)
            _initialization = Start();
        return _initialization;
    }

    // With the flag set, the interstitial request stops at its guard and the banner is destroyed;
    // with it cleared, both are requested again. Rewarded ads do not depend on this flag.
    void SetNoAds(bool isNoAdsMode) override {
        _isNoAds = isNoAdsMode;
        LoadInterstitialIfNeeded();
        UpdateBanner();
    }

    // The promise completes when the ad is hidden or fails to display, through OnInterstitialGone.
    // A call made during a show gets that show's promise, and with nothing ready the result is
    // complete at once, so a caller can wait on it in every case.
    Promise<> ShowInterstitialIfNeeded() override {
        if (_interstitialShow)
            return *_interstitialShow;
        if (!_isInitialized || !_mediation.IsInterstitialReady())
            return Helmsa::PromiseTool::GetSuccessful();
        _mediation.ShowInterstitial();
        return _interstitialShow.emplace();
    }

    Helmsa::IBindable<bool> IsRewardedReady() const override { return _isRewardedReady; }

    // Answers true once the reward is received and false if the ad goes away without one. A second
    // call during a show gets false at once and leaves the first caller's promise alone.
    Promise<bool> ShowRewarded() override {
        if (_rewardedShow)
            return Helmsa::PromiseTool::GetSuccessful(false);
        _mediation.ShowRewarded();
        return _rewardedShow.emplace();
    }

    bool IsBannerLoaded() const override { return _isBannerLoaded; }

    void ShowBanner() override {
        _mediation.ShowBanner();
        AdUnitEventFired({AdType::Banner, AdAction::Shown, {}});
    }

    void HideBanner() override { _mediation.HideBanner(); }

    Helmsa::IBindable<bool> IsChoicesChangingPossible() const override { return _isChoicesChangingPossible; }
    Helmsa::IBindable<bool> IsGdprAccepted() const override { return _isGdprAccepted; }
    Helmsa::IBindable<bool> IsGdprNeeded() const override { return _isGdprNeeded; }

    // A failed flow throws before anything is saved or reported, so the earlier answer stays in
    // force. After a successful one both answers are stored and set as a property, but the event
    // is fired for an acceptance only.
    Promise<> RequestGdprChoicesChanges() override {
        if (const auto error = co_await _mediation.ShowConsentFlow()) {
            const std::string text =
                fmt::format("Failed to show CMP flow. ErrorCode = {}; ErrorMessage = {}; CmpCode = {}; CmpMessage = {}",
                            error->Code, error->Message, error->CmpCode, error->CmpMessage);
            Logger::LogWarning(text);
            throw std::runtime_error(text);
        }
        const bool hasConsent = _mediation.HasUserConsent();
        _analytics.SetProperty(ConsentAnalyticsProperty, AnalyticsValueToText(hasConsent));
        _storage.SaveBool(ConsentStorageKey, hasConsent);
        // The argument is false for a choice made here and true for a consent that appeared during
        // the start, in ReconcileConsent.
        if (hasConsent)
            _analytics.FireEvent(Events::MediationConsentAccepted(false));
        UpdateGdprState();
    }

private:
    Promise<> Start() {
        // Read before the mediation starts, because its form can change the answer.
        // ReconcileConsent needs the old value to tell a new consent from one that was already
        // there.
        const bool hadConsent = _mediation.HasUserConsent();
        UpdateGdprState(); // analytics must wait for a form that the start may show
        if (!co_await StartMediation())
            throw std::runtime_error("The ad mediation's initialization failed.");
        ReconcileConsent(hadConsent);
        // Set before the calls below: UpdateGdprAvailability and LoadInterstitialIfNeeded both
        // read this flag and would do nothing useful while it is false.
        _isInitialized = true;
        UpdateGdprAvailability();
        UpdateGdprState();

        // The handlers go in before the first requests, so that no answer to a request can arrive
        // unheard.
        Subscribe();
        UpdateBanner();
        LoadRewardedAd();
        LoadInterstitialIfNeeded();
    }

    Promise<bool> StartMediation() {
        // The measure lives in this coroutine's frame, across the wait for the mediation. Being a
        // separate coroutine, it leaves the rest of Start out of the measured time.
        const auto block = _timeDebugger.StartMeasure("Initializing ad mediation");
        co_return co_await _mediation.Initialize();
    }

    /// Accepting the terms counts as consent, unless the player has refused it.
    void ReconcileConsent(bool hadConsent) {
        const bool hasConsent = _mediation.HasUserConsent();
        const std::optional<bool> stored = _storage.LoadBoolNullable(ConsentStorageKey);
        // A stored answer decides first; without one, a missing consent is a refusal only if the
        // service says that an answer was set. So stored false gives a refusal, stored true does
        // not, and a new player with no answer anywhere does not either.
        const bool isRefused = !hasConsent && (stored ? !*stored : _mediation.IsUserConsentSet());
        if (isRefused)
            return _storage.SaveBool(ConsentStorageKey, false);
        // Reached without a refusal, so the service is brought in line with the accepted terms or
        // with a stored true.
        if (!hasConsent)
            _mediation.SetHasUserConsent(true);
        if (hadConsent || stored == true)
            return;

        // hasConsent still holds the value from before SetHasUserConsent. The event therefore
        // reports a consent that came up during the start, while one that merely follows from the
        // terms is stored without an event.
        if (hasConsent) {
            _analytics.SetProperty(ConsentAnalyticsProperty, "true");
            _analytics.FireEvent(Events::MediationConsentAccepted(true));
        }
        _storage.SaveBool(ConsentStorageKey, true);
    }

    // Runs on changes of the connection as well as from Start. The initialized flag is tested
    // first, so the region is not asked for here before the mediation is up.
    void UpdateGdprAvailability() {
        _isChoicesChangingPossible.SetValue(_isInitialized && _application.HasInternetConnection().Value() &&
                                            _mediation.IsGdprRegion());
    }

    void UpdateGdprState() {
        _isGdprAccepted.SetValue(_mediation.HasUserConsent());
        _isGdprNeeded.SetValue(_mediation.IsGdprRegion());
    }

    void Subscribe() {
        AdCallbacks& banner = _mediation.Banner();
        Report(AdType::Banner, banner);
        banner.Loaded.Add(this, [this] { _isBannerLoaded = true; });
        // A retry loads the banner again through LoadBanner and does not go through UpdateBanner,
        // which would create it anew.
        banner.LoadFailed.Add(this, [this] { Retry(&MediationAdController::LoadBanner); });

        AdCallbacks& interstitial = _mediation.Interstitial();
        Report(AdType::Interstitial, interstitial);
        interstitial.Loaded.Add(this, [this] { _isLoadingInterstitial = false; });
        interstitial.LoadFailed.Add(this, [this] {
            // Cleared before the retry is scheduled; otherwise LoadInterstitialIfNeeded would stop
            // at its guard and no interstitial would be requested again.
            _isLoadingInterstitial = false;
            Retry(&MediationAdController::LoadInterstitialIfNeeded);
        });
        interstitial.DisplayFailed.Add(this, [this] { OnInterstitialGone(); });
        interstitial.Hidden.Add(this, [this] { OnInterstitialGone(); });

        AdCallbacks& rewarded = _mediation.Rewarded();
        Report(AdType::Rewarded, rewarded);
        rewarded.Loaded.Add(this, [this] { _isRewardedReady.SetValue(true); });
        rewarded.LoadFailed.Add(this, [this] { Retry(&MediationAdController::LoadRewardedAd); });
        // This empties _rewardedShow, so the false that OnRewardedGone sends when the ad is hidden
        // afterwards finds no promise and changes nothing.
        rewarded.ReceivedReward.Add(this, [this] { AnswerRewarded(true); });
        rewarded.DisplayFailed.Add(this, [this] { OnRewardedGone(); });
        rewarded.Hidden.Add(this, [this] { OnRewardedGone(); });
    }

    void Report(AdType type, AdCallbacks& callbacks) {
        // Builds one handler for each action. Type and action are captured by value because the
        // handlers outlive this call.
        const auto raise = [this, type](AdAction action) {
            return [this, type, action](const AdInfo& ad) { AdUnitEventFired({type, action, ParamsOf(ad)}); };
        };
        callbacks.Loaded.Add(this, raise(AdAction::Loaded));
        callbacks.Displayed.Add(this, raise(AdAction::Shown));
        callbacks.Clicked.Add(this, raise(AdAction::Clicked));
        callbacks.RevenuePaid.Add(this, &MediationAdController::OnAdRevenuePaidEvent);
        callbacks.LoadFailed.Add(this, [this, type](const AdError& error) { ReportLoadFailure(type, error); });
        callbacks.DisplayFailed.Add(this, [this, type](const AdError& error, const AdInfo& ad) {
            Params params = ParamsOf(error);
            std::ranges::move(ParamsOf(ad), std::back_inserter(params));
            AdUnitEventFired({type, AdAction::ShownFailed, std::move(params)});
        });
    }

    void ReportLoadFailure(AdType type, const AdError& error) {
        AdUnitEventFired({type, AdAction::LoadingFailed, ParamsOf(error)});
        Logger::LogWarning(fmt::format(
            "{} loading failed with code {} and message: {}\nAdLoadFailureInfo: {}\nMediatedNetworkErrorMessage: {}",
            Helmsa::NameOf(type), error.Code, error.Message, error.AdLoadFailureInfo, error.NetworkMessage));
    }

    void OnAdRevenuePaidEvent(const AdInfo& ad) {
        _analytics.FireEvent(Events::AdImpressionRevenueEvent(
            {.MonetizationNetwork = MonetizationNetwork::Lanternfly,
             .MediationNetwork = MediationNetwork::FromMediationSdkName(ad.NetworkName),
             .AdUnit = ad.AdUnitId,
             .AdFormat = ad.AdFormat,
             .Revenue = ad.Revenue,
             .Currency = "USD"}));
    }

    void OnInterstitialGone() {
        // The member is emptied before the promise completes. A continuation that asks for another
        // show then starts a new one and does not get the finished promise back.
        if (const auto show = std::exchange(_interstitialShow, std::nullopt))
            show->Success();
        LoadInterstitialIfNeeded();
    }

    void OnRewardedGone() {
        AnswerRewarded(false);
        LoadRewardedAd();
    }

    void AnswerRewarded(bool isEarned) {
        if (const auto show = std::exchange(_rewardedShow, std::nullopt))
            show->Success(isEarned);
    }

    // The load method runs its own checks when the delay ends, so a banner or interstitial retry
    // is dropped if ads were switched off meanwhile. Failures repeat the cycle without a limit on
    // attempts.
    void Retry(void (MediationAdController::*load)()) {
        _scheduler.DelayRealtime(this, ReloadDelay).OnSuccess([this, load] { (this->*load)(); });
    }

    void LoadInterstitialIfNeeded() {
        if (_isNoAds || _isLoadingInterstitial || !_isInitialized)
            return;
        // Raised before the request, so that a callback arriving during the call can still lower
        // it.
        _isLoadingInterstitial = true;
        _mediation.LoadInterstitial(_units.Interstitial);
    }

    void LoadRewardedAd() {
        // The previous ad no longer counts. This precedes the request so that a Loaded callback
        // cannot be overwritten by it.
        _isRewardedReady.SetValue(false);
        _mediation.LoadRewarded(_units.Rewarded);
    }

    void LoadBanner() {
        if (!_isNoAds)
            _mediation.LoadBanner();
    }

    void UpdateBanner() { _isNoAds ? _mediation.DestroyBanner() : _mediation.CreateBanner(_units.Banner); }

    AdMediation& _mediation;
    const AdUnitIds& _units;
    IApplicationService& _application;
    IAnalyticsService& _analytics;
    IStorageModel& _storage;
    ITimeDebugger& _timeDebugger;
    Engine::Scheduler& _scheduler;

    Helmsa::Mutable<bool> _isChoicesChangingPossible;
    Helmsa::Mutable<bool> _isGdprAccepted;
    Helmsa::Mutable<bool> _isGdprNeeded;
    Helmsa::Mutable<bool> _isRewardedReady;
    Promise<> _initialization;
    // Set exactly while a show awaits its end; the rewarded promise below also becomes empty
    // earlier, as soon as the reward is received.
    std::optional<Helmsa::ControllablePromise<>> _interstitialShow;
    std::optional<Helmsa::ControllablePromise<bool>> _rewardedShow;
    bool _isInitialized = false;
    bool _isBannerLoaded = false;
    bool _isLoadingInterstitial = false;
    bool _isNoAds = false;
};

} // namespace

void InstallMediationAdController(Plinthos::Installer& installer) {
    // Only IAdProvider is bound here. The consent side reaches the legal service through
    // RegisterGdprProvider in the constructor.
    installer.FastBind<MediationAdController>().ForServices<IAdProvider>();
}

} // namespace Corvantis::Tessary

// The ad rules: when an ad may be shown, and what analytics hears of it.
#include "models/ads/ads.h"

#include "core/analytics/analytics_service.h"
#include "core/application/application_service.h"
#include "core/audio/audio_service.h"
#include "core/config/remote_config.h"
#include "core/time/time_manager.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/ads/ad_provider.h"
#include "models/game/game_model.h"
#include "models/levels/levels.h"
#include "models/purchase/purchase.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

/// No interstitial follows a rewarded ad sooner than this.
constexpr float InterstitialRewardedDelaySec = 10;

// Stands between the game and the ad provider. `Init` gathers the settings and starts the
// provider; until that succeeds, `_isInitialized` keeps every request to show an ad from reaching
// it. Each request then passes its own rules, and interstitial and rewarded requests note their
// label before the provider is called, because `OnAdUnitEvent` adds it to the events that the
// showing fires. The closing times noted afterwards space out later interstitials.
class AdService final : public IAdService, public Helmsa::Owner {
public:
    AdService(IAdProvider& provider, IPurchaseModel& purchases, ILevelModel& levels, IAdConfigModel& config,
              IAnalyticsService& analytics, IRemoteConfigModel& remoteConfig, IApplicationService& application,
              IAudioService& audio, IGameModel& game, ITimeManager& time)
        : _provider(provider), _purchases(purchases), _levels(levels), _globalConfig(config), _analytics(analytics),
          _remoteConfig(remoteConfig), _application(application), _audio(audio), _game(game), _time(time),
          _lastInterstitial(Now()) {}

    Promise<> Init() override {
        // The local settings go in before the remote ones are bound, since `InitRemote` overwrites
        // them and would otherwise be undone.
        _config = *_globalConfig;
        _remoteConfig.RemoteConfig().Bind(this, &AdService::InitRemote);
        _purchases.NoAds().Bind(this, &AdService::OnNoAdsUpdated);
        _purchases.HasSubscription().Bind(this, &AdService::OnNoAdsUpdated, false);

        if (!_provider.NeedBlockingInitialization()) {
            // Not awaited, so `Init` completes without waiting for a connection, and the provider
            // starts whenever one appears.
            InitializeProviderWhenOnline();
        } else if (_application.HasInternetConnection().Value()) {
            // Here the start is awaited. A failure is only logged: `Init` still completes, and ads
            // stay off because `_isInitialized` was never set. Offline, this branch is not entered
            // and the provider is not started at all.
            try {
                co_await InitializeProviderWhenOnline();
            } catch (const std::exception& error) {
                Helmsa::Logger::LogWarning("Fail to initialize ad provider. Exception = " + Helmsa::ErrorText(error));
            }
        }
    }

    Promise<> ShowInterstitialBeforeStartLevel() override {
        // The placement's switch is read from `_config` at the time of the call, so a remote
        // change counts from the next request on. The string is what analytics receives as "type".
        return ShowInterstitialIfNeeded(_config.InterstitialBeforeStart, "before_start_level");
    }
    Promise<> ShowInterstitialAfterLose() override {
        return ShowInterstitialIfNeeded(_config.InterstitialAfterLose, "lose");
    }
    Promise<> ShowInterstitialAfterExit() override {
        return ShowInterstitialIfNeeded(_config.InterstitialAfterExit, "exit");
    }

    Helmsa::IBindable<bool> IsRewardedActive() const override { return _isRewardActive; }
    Helmsa::IBindable<bool> IsRewardedReady() const override { return _provider.IsRewardedReady(); }

    Promise<bool> ShowRewarded(std::string rewardType, std::optional<std::string> itemId) override {
        // A second request must not relabel the ad that is on its way.
        if (!_isInitialized || !_isRewardActive.Value() || _rewarded.IsPending())
            co_return false;
        // Both must be set before the provider is called, as its events may come while the ad is
        // showing.
        _rewardedType = std::move(rewardType);
        _rewardedItemId = std::move(itemId);
        _rewarded = _provider.ShowRewarded();
        const bool isEarned = co_await _rewarded;
        // Noted whether or not the reward was earned: an ad that was broken off also holds back
        // the next interstitial.
        _lastRewarded = Now();
        _audio.Reset();
        co_return isEarned;
    }

    Helmsa::IBindable<bool> IsBannerActive() const override { return _isBannerActive; }
    // A rewarded ad has no such check for `IsNoAds`: buying the ads away stops banners and
    // interstitials, while rewarded ads stay on offer.
    bool CanShowBanner() const override { return _isInitialized && !IsNoAds() && _provider.IsBannerLoaded(); }

    void ShowBanner() override {
        if (!_isInitialized || !_game.BannerAvailable().Value())
            return;
        // Published even when it is false. A banner that has not loaded yet is not queued, so the
        // caller has to ask again later.
        _isBannerActive.SetValue(CanShowBanner());
        if (CanShowBanner())
            _provider.ShowBanner();
    }

    void HideBanner() override {
        if (!_isInitialized)
            return;
        _provider.HideBanner();
        _isBannerActive.SetValue(false);
    }

private:
    Ticks Now() const { return _time.CurrentTimestampUtc().Value(); }
    // The moments are subtracted while still in ticks. A float keeps only about seven digits, so
    // converting two large timestamps first would lose the seconds between them.
    float SecondsSince(Ticks moment) const { return static_cast<float>(Now() - moment) / TicksPerSecond; }
    bool IsNoAds() const { return _purchases.NoAds().Value() || _purchases.HasSubscription().Value(); }

    Promise<> InitializeProviderWhenOnline() {
        co_await _application.HasInternetConnection().WillBeEqual(true);
        co_await _provider.Initialize();
        _provider.AdUnitEventFired.Add(this, &AdService::OnAdUnitEvent);
        // Set last, so that an `Initialize` that throws leaves the service refusing requests.
        _isInitialized = true;
    }

    void InitRemote(const RemoteConfigPtr& remote) {
        // No remote config yet: what was set before stays in force.
        if (!remote)
            return;
        // Nothing else sets this flag, so `ShowRewarded` depends on a remote config that switches
        // it on.
        _isRewardActive.SetValue(remote->IsRewardActive);
        if (remote->AdRemoteConfig)
            _config = *remote->AdRemoteConfig;
    }

    // Takes no argument because two sources feed it: when a subscription ends, a purchase may
    // still keep ads off, so both are read again.
    void OnNoAdsUpdated() { _provider.SetNoAds(IsNoAds()); }

    bool CanShowInterstitial() const {
        // All the conditions must hold, and the limits themselves pass: with an
        // `InterstitialDelay` of 60, an ad closed 60 s ago allows the next one, unless a rewarded
        // ad closed 9 s ago, which is under its 10 s.
        return !IsNoAds() && SecondsSince(_lastInterstitial) >= _config.InterstitialDelay &&
               SecondsSince(_lastRewarded) >= InterstitialRewardedDelaySec &&
               _levels.CurrentLevelNumber() >= _config.InterstitialMinLevel;
    }

    /// An attempt that finds no ad restarts the delay too.
    Promise<> ShowInterstitialIfNeeded(bool isPlacementOn, std::string placement) {
        if (!_isInitialized || !isPlacementOn || !CanShowInterstitial())
            co_return;
        _interstitialPlacement = std::move(placement);
        co_await _provider.ShowInterstitialIfNeeded();
        _audio.Reset();
        // Noted after the wait, so the delay runs from the ad's closing and not from its opening.
        _lastInterstitial = Now();
    }

    void OnAdUnitEvent(const AdEvent& adEvent) {
        AnalyticsEvent event = Events::AdAnalyticsEvent(adEvent.Type, adEvent.Action, adEvent.ExtraMediationParameters);
        // Loading happens apart from any request, so the stored labels would then belong to an
        // earlier ad. Only the other actions carry them.
        const bool isOfShowing = adEvent.Action != AdAction::Loaded && adEvent.Action != AdAction::LoadingFailed;
        if (isOfShowing && adEvent.Type == AdType::Rewarded)
            event.Add("type", _rewardedType).Add("item_id", ValueOrAbsent(_rewardedItemId));
        if (isOfShowing && adEvent.Type == AdType::Interstitial)
            event.Add("type", _interstitialPlacement);
        _analytics.FireEvent(event);
    }

    IAdProvider& _provider;
    IPurchaseModel& _purchases;
    ILevelModel& _levels;
    IAdConfigModel& _globalConfig;
    IAnalyticsService& _analytics;
    IRemoteConfigModel& _remoteConfig;
    IApplicationService& _application;
    IAudioService& _audio;
    IGameModel& _game;
    // Must stay declared above `_lastInterstitial`: members are initialised in the order of
    // declaration, and that one calls `Now()`, which reads `_time`.
    ITimeManager& _time;

    AdConfig _config;
    Helmsa::Mutable<bool> _isBannerActive;
    Helmsa::Mutable<bool> _isRewardActive;
    // Starts at the time of construction, so the first interstitial waits the full delay too.
    Ticks _lastInterstitial;
    // Zero lies so far back that no rewarded ad seems recent at the start.
    Ticks _lastRewarded = 0;
    Promise<bool> _rewarded;
    std::string _interstitialPlacement;
    std::string _rewardedType;
    std::optional<std::string> _rewardedItemId;
    bool _isInitialized = false;
};

} // namespace

// `AdService` is in an unnamed namespace, so other files cannot name it and reach it through
// `IAdService`.
void InstallAds(Plinthos::Installer& installer) {
    installer.FastBind<AdService, IAdService>();
}

} // namespace Corvantis::Tessary

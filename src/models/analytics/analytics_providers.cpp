// The adapters that turn the game's events into the calls of the four analytics vendors.
#include "core/analytics/analytics_provider.h"
#include "core/analytics/events/system_events.h"
#include "engine/assets/asset_store.h"
#include "engine/diagnostics/call_stack.h"
#include "engine/json/json.h"
#include "engine/regex/regex.h"
#include "helmsa/mutable.h"
#include "helmsa/runtime.h"
#include "models/ads/ad_networks.h"
#include "models/purchase/purchase.h"
#include "platform/analytics/analytics_sdks.h"
#include "platform/device.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;

// For a vendor call that takes text only. The parameters keep the order they have in the event.
SdkParams TextParams(const AnalyticsEvent& event) {
    SdkParams params;
    for (const auto& [key, value] : event.Params())
        params.push_back({key, AnalyticsValueToText(value)});
    return params;
}

/// Numbers stay numbers; everything else is text.
SdkParams TypedParams(const AnalyticsEvent& event) {
    SdkParams params;
    for (const auto& [key, value] : event.Params()) {
        // get_if matches the exact type held, so each number is widened without loss: an int 3
        // becomes a 64-bit 3 and a float 0.5 a double 0.5. Whatever is none of the three goes the
        // way of text.
        if (const int* whole = std::get_if<int>(&value))
            params.push_back({key, std::int64_t{*whole}});
        else if (const float* single = std::get_if<float>(&value))
            params.push_back({key, double{*single}});
        else if (const double* precise = std::get_if<double>(&value))
            params.push_back({key, *precise});
        else
            params.push_back({key, AnalyticsValueToText(value)});
    }
    return params;
}

/// Keeps the fetchers, and ignores user ids and properties.
class Provider : public IAnalyticsProvider, public Helmsa::Owner {
public:
    Helmsa::IBindable<bool> Initialized() const final { return _initialized; }
    void AddParamsFetcher(std::shared_ptr<const IParamsFetcher> fetcher) final { _fetchers.push_back(fetcher); }
    void SetUserId(const std::string&) override {}
    void SetProperty(const std::string&, const std::string&) override {}

protected:
    // AnalyticsService holds a provider's calls until this flag is true. A subclass must call this
    // once its SDK can take events, or nothing is ever delivered to it.
    void BecomeReady() { _initialized.SetValue(true); }
    // Returns a new event and leaves the given one as it is, because the same event goes on to the
    // other providers. Fetchers take effect only in a subclass that calls this.
    AnalyticsEvent Completed(const AnalyticsEvent& event) const { return WithFetchedParams(event, _fetchers); }

private:
    Helmsa::Mutable<bool> _initialized{false};
    ParamsFetchers _fetchers;
};

// Starts synchronously, so it is ready when Init returns. Ad revenue and ordinary events take
// separate SDK calls, and only the latter get the fetched parameters.
class SecondAttributionProvider final : public Provider {
public:
    SecondAttributionProvider(Engine::World& world, const PlatformSettings& settings)
        : _sdk(world), _devKey(settings.SecondAttributionDevKey) {}

    std::string Id() const override { return AnalyticsProvidersIds::SecondAttribution; }

    void Init() override {
        _sdk.Init(_devKey, {});
        _sdk.StartAdRevenue();
        _sdk.Start();
        BecomeReady();
    }

    void FireEvent(const AnalyticsEvent& event) override {
        if (const auto& ad = event.Revenue())
            _sdk.LogAdRevenue(ad->MonetizationNetwork, MediationOf(ad->MediationNetwork), ad->Revenue, ad->Currency);
        else
            _sdk.SendEvent(event.Name(), TextParams(Completed(event)));
    }

    void SetUserId(const std::string& userId) override { _sdk.SetCustomerUserId(userId); }

private:
    using Mediation = SecondAttributionSdk::Mediation;

    // Translates the network name of an ad into the SDK's own value. Two names share the first
    // value. Unknown becomes Custom silently, while a name that no branch covers also becomes
    // Custom but is logged, so that a newly added network gets noticed.
    static Mediation MediationOf(const std::string& network) {
        if (network == MediationNetwork::Lanternfly || network == MediationNetwork::LanternflyExchange)
            return Mediation::Lanternfly;
        if (network == MediationNetwork::Brightmoth)
            return Mediation::Brightmoth;
        if (network == MediationNetwork::Quillpost)
            return Mediation::Quillpost;
        if (network != MediationNetwork::Unknown)
            Logger::LogError("Unhandled mediation network " + network);
        return Mediation::Custom;
    }

    SecondAttributionSdk _sdk;
    std::string _devKey;
};

// Init only begins the start, which goes on as a coroutine. Events that arrive before it ends wait
// in AnalyticsService until BecomeReady.
class SocialAnalyticsProvider final : public Provider {
public:
    explicit SocialAnalyticsProvider(Engine::World& world) : _sdk(world) {}

    std::string Id() const override { return AnalyticsProvidersIds::Social; }
    void Init() override { Start(); }

    void FireEvent(const AnalyticsEvent& event) override {
        if (const auto& ad = event.Revenue())
            _sdk.LogPurchase(static_cast<float>(ad->Revenue), ad->Currency);
        else
            _sdk.LogAppEvent(event.Name(), TypedParams(Completed(event)));
    }

private:
    Helmsa::Promise<> Start() {
        co_await _sdk.Init();
        // Needs the finished SDK initialization, and comes before BecomeReady so that the
        // activation precedes the waiting events.
        _sdk.ActivateApp();
        BecomeReady();
    }

    SocialSdk _sdk;
};

// Besides the events from AnalyticsService, this provider sends one for each fault that the game
// logs. Its Logged handler cuts the call stack down to the game's own frames and passes the result
// to FireEvent directly, so the service's name filter does not apply to it. It is also the one
// provider here that takes both user ids and properties.
class CloudAnalyticsProvider final : public Provider {
public:
    CloudAnalyticsProvider(Engine::World& world, Helmsa::Runtime& runtime) : _sdk(world), _runtime(runtime) {}

    std::string Id() const override { return AnalyticsProvidersIds::Cloud; }
    void Init() override { Start(); }

    void FireEvent(const AnalyticsEvent& event) override {
        const SdkParams params = TypedParams(Completed(event));
        // Counted after the fetchers have added theirs, so a fetched parameter uses up one of the
        // places: 20 pass quietly, 21 give the warning. The list is handed to the SDK whole either
        // way.
        if (params.size() > MaxParams)
            Logger::LogWarning("Event " + event.Name() + " has more then 20 params. Some params will be trimmed");
        _sdk.LogEvent(event.Name(), params);
    }

    void SetUserId(const std::string& userId) override { _sdk.SetUserId(userId); }
    void SetProperty(const std::string& name, const std::string& value) override { _sdk.SetUserProperty(name, value); }

private:
    static constexpr std::size_t MaxParams = 20;

    Helmsa::Promise<> Start() {
        using enum CloudSdk::Consent;
        _runtime.Logged().Add(this, &CloudAnalyticsProvider::OnLogMessageReceived);
        co_await _sdk.CheckAndFixDependencies();
        // AnalyticsService calls Init only after its own consent check has passed, so all four
        // kinds are granted without asking again. This comes before BecomeReady, which lets the
        // waiting events through.
        _sdk.GrantConsent({AnalyticsStorage, AdPersonalization, AdStorage, AdUserData});
        BecomeReady();
    }

    // It cannot loop: the runtime never hands a handler what that handler logs.
    void OnLogMessageReceived(Helmsa::LogLevel level, const std::string& message) {
        if (Helmsa::IsFault(level))
            FireEvent(Events::LogErrorEvent(CreateErrorPayload(message, CallerStackTrace())));
    }

    /// The condition, then one line for each frame of the game's own code, innermost first.
    std::string CreateErrorPayload(const std::string& condition, const std::string& stackTrace) const {
        std::string payload = condition + '\n';
        // A trace without any frame of the game gives an empty list, and the payload is then the
        // condition alone.
        const std::vector<std::string> frames = _ownFrame.FindAll(stackTrace, 3);
        for (const std::string& frame : frames)
            payload += frame + '\n';
        return payload;
    }

    /// What called the logger, one frame a line, its names joined by dots and without anonymous namespaces:
    /// "Corvantis.Tessary.LevelFlow.Lose(int)".
    std::string CallerStackTrace() const {
        // The frames of this hook and of the logger count towards the depth, so the caller's part
        // is shorter than 32.
        static constexpr int Depth = 32;
        const std::vector<std::string> frames = Engine::CallStack(Depth);
        // Down to the logger, the stack is this hook and the runtime that called it.
        const auto isLogging = [](const std::string& frame) {
            return frame.starts_with("Helmsa::Logger::") || frame.starts_with("Helmsa::Runtime::");
        };
        // Finds the first logging frame; the loop below then skips the whole run of them. For
        // hook, runtime, logger, LevelFlow::Lose the trace starts at LevelFlow::Lose. Without the
        // skip the hook's own frames, which lie in the game's namespace, would be reported too. If
        // no logging frame is found, the trace stays empty.
        const auto logger = std::ranges::find_if(frames, isLogging);
        std::string trace;
        for (auto frame = std::find_if_not(logger, frames.end(), isLogging); frame != frames.end(); ++frame)
            trace += _anonymousNamespace.ReplaceAll(*frame, "").append("\n");
        return _scopeOperator.ReplaceAll(trace, ".");
    }

    // Has to go before the frame pattern is applied: that pattern accepts no parentheses or spaces
    // inside a scope, so a frame in an anonymous namespace would not match.
    const Engine::Regex _anonymousNamespace{R"(\(anonymous namespace\)::)"};
    const Engine::Regex _scopeOperator{"::"};
    // Works on the dotted form. In "Corvantis.Tessary.LevelFlow.Lose(int)" the first group backs
    // off to "Corvantis.Tessary", and the third holds the type and method, "LevelFlow.Lose(int)".
    // The argument list ends at the first closing parenthesis.
    const Engine::Regex _ownFrame{R"((Corvantis(\.\w+)*)\.([\w<>_:]+\.[\w<>_:]+\s*\(.*?\)))"};

    CloudSdk _sdk;
    Helmsa::Runtime& _runtime;
};

// Events are sent as tokens from a map, without their parameters. In the other direction the SDK
// reports where the install came from, and that is passed on to all providers as properties and to
// the paywalls as JSON.
class AttributionAnalyticsProvider final : public Provider {
public:
    AttributionAnalyticsProvider(Engine::World& world, const PlatformSettings& settings,
                                 AttributionSdk::EventTokens eventsMap, IPaywallController& paywalls,
                                 IAnalyticsService& analytics)
        : _eventsMap(std::move(eventsMap)), _sdk(world, settings.Attribution, _eventsMap),
          _appToken(settings.AttributionAppToken), _paywalls(paywalls), _analytics(analytics) {}

    std::string Id() const override { return AnalyticsProvidersIds::Attribution; }

    void Init() override {
        _sdk.Start({.AppToken = _appToken,
                    .Environment = AttributionSdk::Environment::Production,
                    .LogsInformation = true,
                    .LaunchesDeferredDeepLinks = true,
                    .ReadsAdvertisingId = true,
                    .ReadsAdServices = true,
                    .AttributionChanged = [this](const auto& attribution) { OnConversationReceived(attribution); }});
        BecomeReady();
    }

    // Revenue is checked first, so a revenue event needs no token. Any other event must have one
    // in the map; without it the event is logged as an error and not sent.
    void FireEvent(const AnalyticsEvent& event) override {
        if (const auto& ad = event.Revenue())
            TrackRevenue(*ad);
        else if (const auto token = _eventsMap.find(event.Name()); token != _eventsMap.end())
            _sdk.TrackEvent(token->second);
        else
            Logger::LogError("Event " + event.Name() + " has no token for the attribution service.");
    }

private:
    /// Writes only the members that the attribution has.
    struct PresentMembers {
        InstallAttribution Attribution;

        void Keys(auto& key) {
            // Stands between the JSON writer and the attribution: Keys offers each member, and
            // only those with a value reach the writer. A present but empty text is still written,
            // unlike in the properties, where it becomes "null".
            auto writeIfPresent = [&key](const char* name, const AnalyticsText& value) {
                if (value)
                    key(name, *value);
            };
            Attribution.Keys(writeIfPresent);
        }
    };

    void OnConversationReceived(InstallAttribution attribution) {
        // An absent or empty member sets the text "null" and is not skipped, so a value from an
        // earlier attribution does not linger.
        auto setProperty = [this](const char* name, const AnalyticsText& value) {
            _analytics.SetProperty(name, value && !value->empty() ? *value : "null");
        };
        attribution.Keys(setProperty);
        _paywalls.UpdateAttribution(Engine::WriteJson(PresentMembers{attribution}), AttributionSource::Attribution);
    }

    // Revenue from any other monetization source is dropped with a warning, because there is only
    // one source constant to send it under.
    void TrackRevenue(const AdRevenue& ad) {
        if (ad.MonetizationNetwork != MonetizationNetwork::Lanternfly)
            return Logger::LogWarning("Ad revenue of " + ad.MonetizationNetwork +
                                      " will not be logged: that source has no mapping.");
        _sdk.TrackAdRevenue({.Source = AttributionSdk::LanternflySource,
                             .Amount = ad.Revenue,
                             .Currency = ad.Currency,
                             .Network = ad.MediationNetwork,
                             .Unit = ad.AdUnit,
                             .PartnerParams = {{"ad_format", ad.AdFormat}}});
    }

    // Must stay declared above _sdk. Members are built in the order of declaration, and _sdk is
    // constructed from this map after the argument has been moved into it.
    AttributionSdk::EventTokens _eventsMap;
    AttributionSdk _sdk;
    std::string _appToken;
    IPaywallController& _paywalls;
    IAnalyticsService& _analytics;
};

// The asset holds one token map for each platform, under "ios" and "android". Any platform other
// than "ios" uses the Android map, and a missing key makes at() throw while the providers are
// being built.
AttributionSdk::EventTokens LoadEventsMap(const Engine::AssetStore& assets, const Device& device) {
    const auto maps =
        Engine::ReadJson<std::map<std::string, AttributionSdk::EventTokens>>(assets.LoadText("AttributionEventTokens"));
    return maps.at(device.PlatformName() == "ios" ? "ios" : "android");
}

/// This is the order in which they start, and in which each event is delivered.
struct AnalyticsProviders {
    AnalyticsProviders(IAnalyticsService& analytics, IPaywallController& paywalls, Engine::World& world,
                       Helmsa::Runtime& runtime, Engine::AssetStore& assets, Device& device,
                       PlatformSettings& settings) {
        analytics.AddProvider(std::make_shared<SecondAttributionProvider>(world, settings));
        analytics.AddProvider(std::make_shared<SocialAnalyticsProvider>(world));
        analytics.AddProvider(std::make_shared<CloudAnalyticsProvider>(world, runtime));
        // This provider also gets the service itself, since it sets attribution properties through
        // it for all providers.
        analytics.AddProvider(std::make_shared<AttributionAnalyticsProvider>(
            world, settings, LoadEventsMap(assets, device), paywalls, analytics));
    }
};

} // namespace

void InstallAnalyticsProviders(Plinthos::Installer& installer) {
    // The constructor does all the work of this type, so it is built eagerly. That has to happen
    // before AnalyticsService opens, because Init is called once, on the providers present at that
    // moment.
    installer.FastBind<AnalyticsProviders>().Eager();
}

} // namespace Corvantis::Tessary

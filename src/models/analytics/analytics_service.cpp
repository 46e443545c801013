// Holds everything back until consent allows it, then hands each event to the providers whose filters accept it.
#include "core/analytics/analytics_service.h"

#include "core/analytics/analytics_provider.h"
#include "core/config/remote_config.h"
#include "engine/diagnostics/call_stack.h"
#include "helmsa/logger.h"
#include "models/legal/legal.h"
#include "plinthos/installer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

namespace Corvantis::Tessary {
namespace {

/// Frames of the call that sent an event that a provider threw on.
constexpr int StackDepth = 32;

// Two gates stand before a provider. OnInit holds actions until consent allows the service to
// open, and WhenReady then waits for the single provider to finish its own start. Events,
// properties, user ids and fetchers all pass through both.
class AnalyticsService final : public IAnalyticsService, public Helmsa::Owner {
public:
    AnalyticsService(IRemoteConfigModel& remoteConfig, ILegalModel& legal)
        : _remoteConfig(remoteConfig), _legal(legal) {
        _remoteConfig.RemoteConfig().Bind(this, &AnalyticsService::ReportTestGroup, false);
    }

    void FireEvent(const AnalyticsEvent& event) override {
        // Raised at once, even while delivery is held back. The held action copies the event,
        // since the caller's reference may be gone by then.
        EventFired(event);
        OnInit(this, [this, event] {
            for (const auto& provider : _providers)
                TryDeliver(event, *provider);
        });
    }

    void SetProperty(const std::string& name, const std::string& value) override {
        TellProviders([name, value](IAnalyticsProvider& provider) { provider.SetProperty(name, value); });
    }

    void SetUserId(const std::string& userId) override {
        // Guard sits inside the call, so it also covers a call that WhenReady makes later.
        TellProviders(
            [userId](IAnalyticsProvider& provider) { Helmsa::Logger::Guard([&] { provider.SetUserId(userId); }); });
    }

    void AddParamsFetcher(std::shared_ptr<const IParamsFetcher> fetcher) override {
        TellProviders([fetcher](IAnalyticsProvider& provider) { provider.AddParamsFetcher(fetcher); });
    }

    void InitializeAsync() override {
        _legal.IsGdprAccepted().Bind(this, &AnalyticsService::TryInitialize);
        _legal.IsGdprNeeded().Bind(this, &AnalyticsService::TryInitialize);
    }

    bool IsInit() const override { return _isInit; }

    void OnInit(Helmsa::Scope scope, std::function<void()> action) override {
        if (_isInit)
            action();
        else
            _held.Add(scope, std::move(action));
    }

    void AddProvider(std::shared_ptr<IAnalyticsProvider> provider) override {
        _providers.push_back(std::move(provider));
    }

    // A duplicate throws, because emplace would otherwise keep the first filter and silently drop
    // the new one.
    void AddFilter(std::string_view providerId, NameFilter filter) override {
        if (!_filters.emplace(providerId, std::move(filter)).second)
            throw std::logic_error(fmt::format("The filter for {} has already been added.", providerId));
    }

private:
    using ProviderCall = std::function<void(IAnalyticsProvider&)>;

    // Runs on a change of either value. Not accepted but needed keeps the service closed;
    // accepted, or not needed, opens it. It never closes again.
    void TryInitialize() {
        const bool isAllowed = _legal.IsGdprAccepted().Value() || !_legal.IsGdprNeeded().Value();
        if (_isInit || !isAllowed)
            return;

        for (const auto& provider : _providers)
            provider->Init();
        // _isInit is still false here, so the test group joins the held actions and goes out with
        // them.
        ReportTestGroup();
        // Set before the held actions run, so that anything they pass to OnInit is executed at
        // once and not put into the emptied _held.
        _isInit = true;
        std::exchange(_held, {})();
    }

    void ReportTestGroup() {
        const RemoteConfigPtr config = _remoteConfig.RemoteConfig().Value();
        if (config && config->AdRemoteConfig)
            SetProperty("testGroup", config->TestGroup);
    }

    void TellProviders(ProviderCall call) {
        OnInit(this, [this, call] {
            for (const auto& provider : _providers)
                WhenReady(*provider, call);
        });
    }

    void TryDeliver(const AnalyticsEvent& event, IAnalyticsProvider& provider) {
        // Caught for each provider separately, so one that throws does not keep the event from the
        // rest.
        try {
            const auto filter = _filters.find(provider.Id());
            // A provider without a filter accepts every name.
            if (filter == _filters.end() || filter->second(event.Name()))
                WhenReady(provider, [event](IAnalyticsProvider& ready) { ready.FireEvent(event); });
        } catch (const std::exception& error) {
            Helmsa::Logger::LogException(std::runtime_error(fmt::format(
                "An exception raised on sending {} to {} : {} at {}", event.Name(), Engine::ClassName(typeid(provider)),
                error.what(), fmt::join(Engine::CallStack(StackDepth), "\n"))));
        }
    }

    void WhenReady(IAnalyticsProvider& provider, const ProviderCall& call) {
        if (provider.Initialized().Value())
            call(provider);
        else
            provider.Initialized().WillBeEqual(true).OnSuccess(this, [&provider, call] { call(provider); });
    }

    IRemoteConfigModel& _remoteConfig;
    ILegalModel& _legal;
    std::vector<std::shared_ptr<IAnalyticsProvider>> _providers;
    std::map<std::string, NameFilter> _filters;
    Helmsa::Event<> _held;
    bool _isInit = false;
};

} // namespace

void InstallAnalytics(Plinthos::Installer& installer) {
    installer.FastBind<AnalyticsService, IAnalyticsService>();
}

} // namespace Corvantis::Tessary

// The libraries of the four analytics vendors. Here each keeps a journal of its calls, and nothing leaves the machine.
// Keys and application tokens are checked, and never written down.
#pragma once

#include "helmsa/promise.h"
#include "platform/analytics/call_journal.h"
#include "platform/platform_settings.h"

#include <functional>
#include <map>

namespace Engine {
class World;
}

namespace Corvantis::Tessary {

class SecondAttributionSdk {
public:
    enum class Mediation { Lanternfly, Brightmoth, Quillpost, Custom };

    explicit SecondAttributionSdk(Engine::World& world);

    void Init(std::string_view developerKey, const std::string& appId);
    void StartAdRevenue() { _journal.Record("startAdRevenue"); }
    void Start() { _journal.Record("start"); }

    void SendEvent(const std::string& name, const SdkParams& texts);
    void LogAdRevenue(const std::string& network, Mediation mediation, double revenue, const std::string& currency);
    void SetCustomerUserId(const std::string& id) { _journal.Record("setCustomerUserId", {{"id", id}}); }

private:
    CallJournal _journal;
};

class SocialSdk : public Helmsa::Owner {
public:
    explicit SocialSdk(Engine::World& world);

    /// Succeeds in a later frame.
    Helmsa::Promise<> Init();
    void ActivateApp() { _journal.Record("activateApp"); }

    void LogAppEvent(const std::string& name, const SdkParams& params);
    void LogPurchase(float amount, const std::string& currency);

private:
    Engine::World& _world;
    CallJournal _journal;
};

class CloudSdk : public Helmsa::Owner {
public:
    enum class Consent { AnalyticsStorage, AdPersonalization, AdStorage, AdUserData };

    explicit CloudSdk(Engine::World& world);

    /// Succeeds in a later frame.
    Helmsa::Promise<> CheckAndFixDependencies();
    void GrantConsent(std::initializer_list<Consent> types);

    void LogEvent(const std::string& name, const SdkParams& params);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id) { _journal.Record("setUserId", {{"id", id}}); }

private:
    Engine::World& _world;
    CallJournal _journal;
};

class AttributionSdk : public Helmsa::Owner {
public:
    static constexpr const char* LanternflySource = "lanternfly_sdk";

    enum class Environment { Sandbox, Production };

    /// Every option that is not here is off.
    struct Config {
        std::string AppToken;
        AttributionSdk::Environment Environment = Environment::Sandbox;
        bool LogsInformation = false;
        bool LaunchesDeferredDeepLinks = false;
        bool ReadsAdvertisingId = false;
        bool ReadsAdServices = false;
        /// Called in a later frame, and again in a later run only if the attribution has changed.
        std::function<void(const InstallAttribution&)> AttributionChanged;
    };

    struct Revenue {
        std::string Source;
        double Amount = 0;
        std::string Currency;
        std::string Network;
        std::string Unit;
        SdkParams PartnerParams;
    };

    /// The token that the vendor's dashboard gave each event name.
    using EventTokens = std::map<std::string, std::string>;

    AttributionSdk(Engine::World& world, InstallAttribution attribution, const EventTokens& dashboard);

    void Start(Config config);
    /// The journal has the event's name beside the token, as the dashboard would.
    void TrackEvent(const std::string& token);
    void TrackAdRevenue(const Revenue& revenue);

private:
    void ReportAttribution();

    Engine::World& _world;
    CallJournal _journal;
    InstallAttribution _attribution;
    const EventTokens& _dashboard;
    Config _config;
};

} // namespace Corvantis::Tessary

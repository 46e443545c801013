// The line that each call leaves.
#include "platform/analytics/analytics_sdks.h"

#include "engine/json/json.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Stands in for five reporting services by writing their calls to journals, one journal for each
// service. The calls turn their arguments into named values and record them, with free-form
// parameters passed along separately. Where a caller expects to wait, the promise is simply the
// scheduler's next frame. Only the attribution service does more: it looks up event names, and
// after its start it tells the game about the install's attribution if that differs from what was
// last reported.
constexpr const char* ReportedAttributionKey = "Attribution_Reported";

CallJournal OpenJournal(Engine::World& world, std::string_view name) {
    return {world.Get<Engine::DataFolder>(), world.GetClock(), name};
}

std::string OnOff(bool isOn) {
    return isOn ? "on" : "off";
}

} // namespace

SecondAttributionSdk::SecondAttributionSdk(Engine::World& world) : _journal(OpenJournal(world, "SecondAttribution")) {}

// A missing developer key only causes a warning, and the call is recorded all the same. The key
// itself is not written to the journal, only the application id.
void SecondAttributionSdk::Init(std::string_view developerKey, const std::string& appId) {
    if (developerKey.empty())
        Helmsa::Logger::LogWarning("The second attribution service was given no developer key.");
    _journal.Record("init", {{"appId", appId}});
}

void SecondAttributionSdk::SendEvent(const std::string& name, const SdkParams& texts) {
    _journal.Record("sendEvent", {{"name", name}}, texts);
}

void SecondAttributionSdk::LogAdRevenue(const std::string& network, Mediation mediation, double revenue,
                                        const std::string& currency) {
    // The mediation is recorded by the name of its enum value, so renaming a value changes what
    // the journal says.
    _journal.Record("logAdRevenue", {{"network", network},
                                     {"mediation", std::string(Helmsa::NameOf(mediation))},
                                     {"revenue", revenue},
                                     {"currency", currency}});
}

SocialSdk::SocialSdk(Engine::World& world) : _world(world), _journal(OpenJournal(world, "Social")) {}

Helmsa::Promise<> SocialSdk::Init() {
    _journal.Record("init");
    return _world.GetScheduler().NextFrame(this);
}

void SocialSdk::LogAppEvent(const std::string& name, const SdkParams& params) {
    _journal.Record("logAppEvent", {{"name", name}}, params);
}

void SocialSdk::LogPurchase(float amount, const std::string& currency) {
    // Widening keeps the float's rounding: an amount of 4.99 arrives here as about 4.98999977.
    _journal.Record("logPurchase", {{"amount", double(amount)}, {"currency", currency}});
}

CloudSdk::CloudSdk(Engine::World& world) : _world(world), _journal(OpenJournal(world, "Cloud")) {}

Helmsa::Promise<> CloudSdk::CheckAndFixDependencies() {
    _journal.Record("checkAndFixDependencies");
    return _world.GetScheduler().NextFrame(this);
}

void CloudSdk::GrantConsent(std::initializer_list<Consent> types) {
    SdkParams granted;
    // Only the types passed in are listed, each as granted. A type left out does not appear as
    // denied; it is absent from the line.
    for (const Consent type : types)
        granted.push_back({std::string(Helmsa::NameOf(type)), "granted"});
    _journal.Record("setConsent", granted);
}

void CloudSdk::LogEvent(const std::string& name, const SdkParams& params) {
    _journal.Record("logEvent", {{"name", name}}, params);
}

void CloudSdk::SetUserProperty(const std::string& name, const std::string& value) {
    _journal.Record("setUserProperty", {{"property", name}, {"value", value}});
}

AttributionSdk::AttributionSdk(Engine::World& world, InstallAttribution attribution, const EventTokens& dashboard)
    : _world(world), _journal(OpenJournal(world, "Attribution")), _attribution(std::move(attribution)),
      _dashboard(dashboard) {}

void AttributionSdk::Start(Config config) {
    // Kept before anything else, because ReportAttribution needs the callback in a later frame,
    // when the caller's config may be gone.
    _config = std::move(config);
    // An empty token does not stop the start: the line is recorded and the attribution is still
    // reported.
    if (_config.AppToken.empty())
        Helmsa::Logger::LogWarning("The attribution service was given no application token.");
    _journal.Record("start", {{"environment", std::string(Helmsa::NameOf(_config.Environment))},
                              {"informationLog", OnOff(_config.LogsInformation)},
                              {"deferredDeepLinks", OnOff(_config.LaunchesDeferredDeepLinks)},
                              {"advertisingId", OnOff(_config.ReadsAdvertisingId)},
                              {"adServices", OnOff(_config.ReadsAdServices)}});
    // The wait means that the callback does not run inside Start, so the caller can finish its own
    // setup first.
    _world.GetScheduler().NextFrame(this).OnSuccess(this, [this] { ReportAttribution(); });
}

void AttributionSdk::TrackEvent(const std::string& token) {
    // Searches the pairs by token, the reverse of their order, to find the readable name. An
    // unknown token is still recorded, with an empty name, and if two names share a token the
    // first one is used.
    const auto known = std::ranges::find(_dashboard, token, &EventTokens::value_type::second);
    _journal.Record("trackEvent", {{"name", known == _dashboard.end() ? "" : known->first}, {"token", token}});
}

void AttributionSdk::TrackAdRevenue(const Revenue& revenue) {
    _journal.Record("trackAdRevenue",
                    {{"source", revenue.Source},
                     {"revenue", revenue.Amount},
                     {"currency", revenue.Currency},
                     {"network", revenue.Network},
                     {"unit", revenue.Unit}},
                    revenue.PartnerParams);
}

void AttributionSdk::ReportAttribution() {
    Engine::KeyValueStore& prefs = _world.Get<Engine::DataFolder>().Prefs();
    // The whole attribution is compared as JSON text, so a change in any written field counts as
    // new, while an equal one stays silent in later runs.
    const std::string current = Engine::WriteJson(_attribution);
    // Without a callback nothing is stored, so a later run that has one still gets the report.
    if (!_config.AttributionChanged || prefs.GetString(ReportedAttributionKey) == current)
        return;
    // Stored and flushed before the callback, so a run that ends inside the callback does not
    // report the same attribution again next time.
    prefs.Set(ReportedAttributionKey, current);
    prefs.Flush();
    _config.AttributionChanged(_attribution);
}

} // namespace Corvantis::Tessary

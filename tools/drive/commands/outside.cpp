// Commands that change the world outside the game.
#include "drive/commands/commands.h"
#include "engine/json/json.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "platform/ads/ad_mediation.h"
#include "platform/billing/billing.h"
#include "platform/device.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/notifications/notification_centre.h"
#include "platform/web_requests.h"

#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

using Engine::HttpResponse;

constexpr const char* RemoteConfigPath = "RemoteConfig.json";

void Net(Driver& driver, Arguments& arguments, Json&) {
    // Choice answers the position of the word, so "off" must stay first to mean false.
    driver.Get<Device>().SetOnline(arguments.Choice({"off", "on"}));
}

void Remote(Driver& driver, Arguments& arguments, Json&) {
    Host& host = driver.Get<Host>();
    // The patch is merged into what the host serves at this moment, not into a file of its own, so
    // the fields it does not name keep their current values.
    const std::string current = host.Serve({.Url = std::string("https://localhost/") + RemoteConfigPath}).Body;
    host.Override(RemoteConfigPath, HttpResponse::Answer(200, Engine::MergeJsonPatch(current, arguments.Rest())));
}

// Takes two forms. A number after the path becomes the bare status of the answer, so 503 makes
// that path fail; anything else names a file whose contents are served with status 200.
void OverrideHost(Driver& driver, Arguments& arguments, Json&) {
    const std::string path = arguments.Word();
    if (arguments.IsNumberNext())
        return driver.Get<Host>().Override(path, HttpResponse::Answer(int(arguments.Number())));
    const std::string file = arguments.Rest();
    // The file is read once, now. Later edits to it do not show until the command is given again.
    // A missing file throws before the override is touched.
    const std::optional<std::string> contents = Engine::ReadWholeFile(file);
    if (!contents)
        throw DriverError("there is no file " + file);
    driver.Get<Host>().Override(path, HttpResponse::Answer(200, *contents));
}

void Ads(Driver& driver, Arguments& arguments, Json&) {
    // The position of the word is cast straight to the enum, so this list must keep the order of
    // AdMediation::Outcome. A word put in the middle would shift the meaning of those after it.
    driver.Get<AdMediation>().SetOutcome(AdMediation::Outcome(arguments.Choice({"ask", "reward", "dismiss", "none"})));
}

void SetBilling(Driver& driver, Arguments& arguments, Json&) {
    // Here too the words follow the order of the enum, Billing::Outcome.
    driver.Get<Billing>().SetOutcome(Billing::Outcome(arguments.Choice({"ask", "accept", "fail"})));
}

void Notifications(Driver& driver, Arguments& arguments, Json&) {
    // Mirrors the order of the words given to Choice below; change both together.
    enum Action { Allow, Deny, Unmute, Mute, Tap };
    NotificationCentre& centre = driver.Get<NotificationCentre>();
    const int action = arguments.Choice({"allow", "deny", "unmute", "mute", "tap"});
    if (action == Tap)
        centre.TapOldest();
    else if (action == Unmute || action == Mute)
        centre.SetChannelsEnabled(action == Unmute);
    else
        centre.SetAllowed(action == Allow);
}

void SetBackendFault(Driver& driver, Arguments& arguments, Json&) {
    // The words stand in the order of BackendFault, with "ok" at zero.
    const int fault = arguments.Choice({"ok", "no-sign-in", "error", "refuse", "garble", "no-uuid"});
    driver.Get<Backend>().SetFault(static_cast<BackendFault>(fault));
}

void Latency(Driver& driver, Arguments& arguments, Json&) {
    driver.Get<WebRequests>().SetLocalLatency(arguments.Number());
}

void Requests(Driver& driver, Arguments&, Json& answer) {
    // The array is set before the loop, so a run without requests answers an empty list and not a
    // missing field.
    Json& requests = answer["requests"] = Json::array();
    for (const Engine::HttpRequest& each : driver.Get<Backend>().TakeRequests()) {
        Json headers = Json::object();
        // The headers become the keys of an object, so a name can appear there only once.
        for (const auto& [name, value] : each.Headers)
            headers[name] = value;
        requests.push_back({{"method", each.Method}, {"url", each.Url}, {"headers", headers}, {"body", each.Body}});
    }
}

void Disk(Driver& driver, Arguments& arguments, Json&) {
    // "full" is the second word, position 1, and so turns the fault on; "ok" turns it off again.
    driver.Get<Engine::DataFolder>().SetDiskFull(arguments.Choice({"ok", "full"}));
}

} // namespace

// All of these may come before boot, so that the game can meet an outage, a refusal or a full disk
// from its very first frame.
void AddOutsideCommands(CommandTable& table) {
    table["net"] = {When::Always, Net};
    table["remote"] = {When::Always, Remote};
    table["host"] = {When::Always, OverrideHost};
    table["ads"] = {When::Always, Ads};
    table["billing"] = {When::Always, SetBilling};
    table["notifications"] = {When::Always, Notifications};
    table["backend"] = {When::Always, SetBackendFault};
    table["latency"] = {When::Always, Latency};
    table["requests"] = {When::Always, Requests};
    table["disk"] = {When::Always, Disk};
}

} // namespace Corvantis::Tessary

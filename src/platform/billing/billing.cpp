// Serves the catalogue in content/data, and takes "payment" on the purchase sheet.
#include "platform/billing/billing.h"

#include "engine/assets/asset_store.h"
#include "engine/json/json.h"
#include "engine/scene/world.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "helmsa/logger.h"
#include "platform/device.h"
#include "platform/system_sheet.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Answers paywall, product and purchase requests from a catalogue asset that is loaded on first
// use, or from the fallback paywalls when the device is offline. Each request first waits for the
// next frame and only then looks at the connection. A purchase goes from the sheet to a new entry
// in the record file, and stays unfinished there until its token is passed back. Purchases and
// finishes both change a copy of the record, which replaces the cached one only after it has been
// written.
constexpr const char* CatalogueKey = "BillingCatalogue";
/// The service's own record, which the game's saves never touch.
constexpr const char* RecordName = "billing.json";
/// A sheet that ends by itself stays this long.
constexpr double UnattendedSeconds = 0.3;

BillingError Cancelled() {
    return {"1", "Cancelled", "The purchase was not confirmed"};
}

BillingError NoConnection() {
    return {"2", "No connection", "The billing service cannot be reached"};
}

BillingError NotFound(const std::string& id) {
    return {"3", "Not found", id};
}

BillingError Malformed(const std::string& reason) {
    return {"4", "Malformed text", reason};
}

BillingError Unrecorded() {
    return {"5", "Not recorded", "The purchase could not be recorded, and nothing was charged"};
}

} // namespace

Promise<std::optional<BillingError>> Billing::SetFallbackPaywalls(std::string text) {
    co_await _world.GetScheduler().NextFrame(this);
    try {
        // The assignment happens only once the whole text has been parsed, so a malformed text
        // leaves the previous fallback in place.
        _fallback = Engine::ReadJson<BillingCatalogue>(text);
    } catch (const Engine::JsonError& error) {
        co_return Malformed(error.what());
    }
    co_return std::nullopt;
}

Promise<BillingAnswer<BillingPaywall>> Billing::GetPaywall(std::string placementId) {
    // Noted before the wait, so the list follows the order of the calls and includes requests that
    // end in an error.
    _paywallRequests.push_back(placementId);
    co_await _world.GetScheduler().NextFrame(this);
    const auto& paywalls = _device.IsOnline() ? Catalogue().Paywalls : _fallback.Paywalls;
    if (const auto found = paywalls.find(placementId); found != paywalls.end())
        co_return {.Value = found->second};
    // Offline, a placement that the fallback lacks is reported as a missing connection, not as an
    // unknown id.
    co_return {.Error = _device.IsOnline() ? NotFound(placementId) : NoConnection()};
}

Promise<BillingAnswer<std::vector<BillingProduct>>> Billing::GetProducts(BillingPaywall paywall) {
    co_await _world.GetScheduler().NextFrame(this);
    if (!_device.IsOnline())
        co_return {.Error = NoConnection()};

    std::vector<BillingProduct> products;
    for (const std::string& id : paywall) {
        // Products come back in the paywall's order, and a single unknown id fails the whole
        // request instead of shortening the list.
        const auto found = std::ranges::find(Catalogue().Products, id, &BillingProduct::Id);
        if (found == Catalogue().Products.end())
            co_return {.Error = NotFound(id)};
        products.push_back(*found);
    }
    co_return {.Value = std::move(products)};
}

Promise<BillingAnswer<BillingPurchase>> Billing::MakePurchase(BillingProduct product) {
    co_await _world.GetScheduler().NextFrame(this);
    // Copied first, because the product itself is moved into the sheet's coroutine below.
    const std::string productId = product.Id;
    if (_device.IsOnline() && !co_await AskPlayer(std::move(product)))
        co_return {.Error = Cancelled()};
    // Looked at again because the connection may have gone while the sheet was up; a confirmed
    // purchase then fails with nothing recorded.
    if (!_device.IsOnline())
        co_return {.Error = NoConnection()};

    // The copy is taken after the last wait, and nothing suspends before Keep, so a purchase
    // recorded while this sheet was up is not overwritten. If the write fails, the cached record
    // still has its old order number and list.
    Record record = Recorded();
    ++record.LastOrder;
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(_world.GetClock().UtcNow());
    // With LastOrder at 4 and a clock at 1000 ms, the token is "order.1000.5".
    BillingPurchase purchase{.Token = "order." + std::to_string(millis.time_since_epoch().count()) + "." +
                                      std::to_string(record.LastOrder),
                             .ProductId = productId};
    record.Purchases.push_back(purchase);
    if (!Keep(record))
        co_return {.Error = Unrecorded()};
    co_return {.Value = std::move(purchase)};
}

std::vector<BillingPurchase> Billing::UnfinishedPurchases() {
    std::vector<BillingPurchase> unfinished;
    std::ranges::copy_if(Recorded().Purchases, std::back_inserter(unfinished),
                         [](const BillingPurchase& purchase) { return !purchase.IsFinished; });
    return unfinished;
}

bool Billing::FinishPurchase(const std::string& token) {
    Record record = Recorded();
    const auto found = std::ranges::find(record.Purchases, token, &BillingPurchase::Token);
    // An unknown or already finished token counts as success and writes nothing, so a caller may
    // repeat the call.
    if (found == record.Purchases.end() || found->IsFinished)
        return true;
    found->IsFinished = true;
    return Keep(record);
}

const std::vector<BillingPurchase>& Billing::Purchases() {
    // This refers to the cached record, which a later purchase or finish overwrites, so iterators
    // into it must not be kept across those calls.
    return Recorded().Purchases;
}

Billing::Record& Billing::Recorded() {
    if (_record)
        return *_record;
    // Filled before reading, so a missing, empty or malformed file leaves an empty record, and
    // later calls do not read the file again.
    _record.emplace();
    try {
        if (const auto text = _folder.Read(RecordName); text && !text->empty())
            _record = Engine::ReadJson<Record>(*text);
    } catch (const Engine::JsonError& error) {
        _folder.SetAside(RecordName, error.what());
    }
    return *_record;
}

bool Billing::Keep(const Record& record) {
    try {
        Engine::ReplaceFile(_folder.Path() / RecordName, Engine::WriteJson(record));
    } catch (const std::system_error& error) {
        Helmsa::Logger::LogWarning(std::string("Could not write ") + RecordName + ": " + error.code().message() + ".");
        return false;
    }
    // Memory follows the disk: after a failed write the cache still matches what was last stored.
    _record = record;
    return true;
}

Promise<std::optional<BillingError>> Billing::UpdateAttribution(std::string json, std::string source) {
    co_await _world.GetScheduler().NextFrame(this);
    if (!_device.IsOnline())
        co_return NoConnection();
    _attributions[source] = std::move(json);
    co_return std::nullopt;
}

const BillingCatalogue& Billing::Catalogue() {
    if (!_catalogue)
        _catalogue = Engine::ReadJson<BillingCatalogue>(_assets.LoadText(CatalogueKey));
    return *_catalogue;
}

Promise<bool> Billing::AskPlayer(BillingProduct product) {
    // Declared before the sheet, whose tap handlers hold a reference to it, so it is destroyed
    // after the sheet.
    std::optional<bool> answer;
    const SystemSheet sheet(_world, "PurchaseSheet");
    sheet.Part("product").Get<Engine::Label>()->SetKey(product.Title);
    sheet.Part("amount").Get<Engine::Label>()->SetText(product.Price);
    sheet.Part("terms").Get<Engine::Label>()->SetKey(product.SubscriptionPeriod ? "SHEET_SUBSCRIPTION" : "SHEET_ONCE");
    sheet.OnTap("buy", [&answer] { answer = true; });
    sheet.OnTap("close", [&answer] { answer = false; });
    sheet.SlideIn();

    Engine::Scheduler& scheduler = _world.GetScheduler();
    const double unattendedFrom = scheduler.RealTime() + UnattendedSeconds;
    // The outcome is read anew at each check, so changing it from Ask also ends a sheet that is
    // already waiting. If the sheet went up at 10.0 seconds, it can end by itself from 10.3.
    co_await scheduler.WaitUntil(
        this, [&] { return answer || (_outcome != Outcome::Ask && scheduler.RealTime() >= unattendedFrom); });
    // A tap takes precedence over the configured outcome; without one, only Accept counts as a
    // yes.
    co_return answer.value_or(_outcome == Outcome::Accept);
}

} // namespace Corvantis::Tessary

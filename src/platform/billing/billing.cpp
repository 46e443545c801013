// Serves the catalogue in content/data, and takes "payment" on the purchase sheet.
#include "platform/billing/billing.h"

#include "engine/assets/asset_store.h"
#include "engine/json/json.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "platform/device.h"
#include "platform/system_sheet.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

constexpr const char* CatalogueKey = "BillingCatalogue";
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

} // namespace

Promise<std::optional<BillingError>> Billing::SetFallbackPaywalls(std::string text) {
    co_await _world.GetScheduler().NextFrame(this);
    try {
        _fallback = Engine::ReadJson<BillingCatalogue>(text);
    } catch (const Engine::JsonError& error) {
        co_return Malformed(error.what());
    }
    co_return std::nullopt;
}

Promise<BillingAnswer<BillingPaywall>> Billing::GetPaywall(std::string placementId) {
    _paywallRequests.push_back(placementId);
    co_await _world.GetScheduler().NextFrame(this);
    const auto& paywalls = _device.IsOnline() ? Catalogue().Paywalls : _fallback.Paywalls;
    if (const auto found = paywalls.find(placementId); found != paywalls.end())
        co_return {.Value = found->second};
    co_return {.Error = _device.IsOnline() ? NotFound(placementId) : NoConnection()};
}

Promise<BillingAnswer<std::vector<BillingProduct>>> Billing::GetProducts(BillingPaywall paywall) {
    co_await _world.GetScheduler().NextFrame(this);
    if (!_device.IsOnline())
        co_return {.Error = NoConnection()};

    std::vector<BillingProduct> products;
    for (const std::string& id : paywall) {
        const auto found = std::ranges::find(Catalogue().Products, id, &BillingProduct::Id);
        if (found == Catalogue().Products.end())
            co_return {.Error = NotFound(id)};
        products.push_back(*found);
    }
    co_return {.Value = std::move(products)};
}

Promise<std::optional<BillingError>> Billing::MakePurchase(BillingProduct product) {
    co_await _world.GetScheduler().NextFrame(this);
    if (_device.IsOnline() && !co_await AskPlayer(std::move(product)))
        co_return Cancelled();
    co_return _device.IsOnline() ? std::nullopt : std::optional(NoConnection());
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
    co_await scheduler.WaitUntil(
        this, [&] { return answer || (_outcome != Outcome::Ask && scheduler.RealTime() >= unattendedFrom); });
    co_return answer.value_or(_outcome == Outcome::Accept);
}

} // namespace Corvantis::Tessary

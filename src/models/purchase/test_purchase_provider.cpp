// Sells everything for one price and without a billing service. "testPurchases" in platform.json switches to it.
#include "core/time/time_manager.h"
#include "models/purchase/product_lists.h"
#include "models/purchase/products.h"
#include "models/purchase/purchase_model.h"
#include "platform/platform_settings.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Stands in for a shop by waiting, answering success and drawing its catalogue from a fixed table
// chosen by paywall id. Init and Purchase push new product lists into the held lists, and that is
// how handles given out by GetProducts learn of a change. A second provider chooses between this
// one and the real one when it is constructed and forwards its calls to the chosen one.
constexpr float InitSeconds = 10;
constexpr float PurchaseSeconds = 2;

// Three paywalls have short lists of their own. An id that matches none of them falls through to
// the whole catalogue of 20 products: 15 written out and 5 sale tiers.
ProductIds CannedProducts(const std::string& paywallId) {
    if (paywallId == Paywalls::SpecialOffer)
        return {"start_bundle"};
    if (paywallId == Paywalls::NoAds)
        return {Products::RemoveAds, Products::RemoveAdsMedium};
    if (paywallId == Paywalls::RelaxMode)
        return {"quenby_g_rmt"};

    ProductIds ids{"start_bundle",     "small_bundle",      "research_bundle",           "super_bundle",
                   "mega_bundle",      "unlimate_bundle",   "legendary_bundle",          "small_coin_pack",
                   "medium_coin_pack", "large_coin_pack",   "extra_coin_pack",           "bucket_coin_pack",
                   "barrel_coin_pack", Products::RemoveAds, Products::WeeklySubscription};
    // Adds the ids ending in tier_1 to tier_5. The prefix has to be a std::string, because a
    // literal plus a char would move a pointer instead of appending.
    for (const char tier : {'1', '2', '3', '4', '5'})
        ids.push_back(std::string("quenby_g_endless_sale_tier_") + tier);
    return ids;
}

class TestPurchaseProvider final : public IPurchaseProvider {
public:
    TestPurchaseProvider(IPurchaseMutableModel& model, ITimeManager& time) : _model(model), _time(time) {}

    // Lists asked for during the wait are held empty and get their products here. The model is
    // enabled last, so whoever reacts to that finds the lists filled.
    Promise<> Init() override {
        co_await _time.Await(InitSeconds);
        _isInitialized = true;
        for (const auto& [paywallId, list] : _productLists.Live())
            HeldProductLists::Tell(*list, CannedProducts(paywallId));
        _model.SetEnabled(true);
    }

    // Takes the product off every live list, whichever paywall sold it, and succeeds even if no
    // list holds it. With two products on the no-ads paywall, buying the first leaves the second.
    // The removal lasts as long as the held list does: a list added anew starts from the full
    // canned set.
    Promise<PurchaseResult> Purchase(std::string productId, std::string) override {
        co_await _time.Await(PurchaseSeconds);
        for (const auto& [paywallId, list] : _productLists.Live()) {
            // Works on a copy, so the held value changes only through Tell.
            ProductIds rest = list->value;
            if (const auto bought = std::ranges::find(rest, productId); bought != rest.end())
                rest.erase(bought);
            HeldProductLists::Tell(*list, std::move(rest));
        }
        co_return {.Success = true};
    }

    /// Nothing is paid for, so nothing is owed.
    std::vector<PaidPurchase> UnfinishedPurchases() override { return {}; }
    std::vector<PaidPurchase> Purchases() override { return {}; }
    bool FinishPurchase(const std::string&) override { return true; }

    std::string GetPrice(const std::string&) const override { return "1.99$"; }

    /// A list that is held already is told its products again.
    Helmsa::IBindable<ProductIds> GetProducts(const std::string& paywallId) override {
        // A held list is told its own value, not the canned one, so that products already bought
        // stay off it.
        if (auto list = _productLists.Held(paywallId)) {
            HeldProductLists::Tell(*list, list->value);
            return HeldProductLists::Handle(std::move(list));
        }
        // Before Init has finished the new list starts empty, and Init fills it later if it is
        // still live.
        return HeldProductLists::Handle(
            _productLists.Add(paywallId, _isInitialized ? CannedProducts(paywallId) : ProductIds{}));
    }

private:
    IPurchaseMutableModel& _model;
    ITimeManager& _time;
    HeldProductLists _productLists;
    bool _isInitialized = false;
};

/// Hands every call to the provider that the settings name.
class ChosenPurchaseProvider final : public IPurchaseProvider {
public:
    // The choice is made once, so a later change of the setting has no effect on this object. Only
    // a reference is kept, and the chosen provider must outlive it.
    ChosenPurchaseProvider(IPurchaseProvider& real, TestPurchaseProvider& test, const PlatformSettings& settings)
        : _chosen(settings.TestPurchases ? test : real) {}

    Promise<> Init() override { return _chosen.Init(); }
    Promise<PurchaseResult> Purchase(std::string productId, std::string paywallId) override {
        return _chosen.Purchase(std::move(productId), std::move(paywallId));
    }
    std::vector<PaidPurchase> UnfinishedPurchases() override { return _chosen.UnfinishedPurchases(); }
    std::vector<PaidPurchase> Purchases() override { return _chosen.Purchases(); }
    bool FinishPurchase(const std::string& token) override { return _chosen.FinishPurchase(token); }
    std::string GetPrice(const std::string& productId) const override { return _chosen.GetPrice(productId); }
    Helmsa::IBindable<ProductIds> GetProducts(const std::string& paywallId) override {
        return _chosen.GetProducts(paywallId);
    }

private:
    IPurchaseProvider& _chosen;
};

} // namespace

void InstallTestPurchaseProvider(Plinthos::Installer& installer) {
    // Bound under its own type, which lets the decorator take it beside the real provider.
    installer.FastBind<TestPurchaseProvider>();
    installer.Decorate<ChosenPurchaseProvider, IPurchaseProvider>();
}

} // namespace Corvantis::Tessary

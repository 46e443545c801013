// Loads every paywall from the billing service once, and answers for prices and products from memory after that.
#include "core/application/application_service.h"
#include "core/assets/assets_model.h"
#include "engine/scene/scheduler.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "models/purchase/product_lists.h"
#include "models/purchase/products.h"
#include "models/purchase/purchase_model.h"
#include "platform/billing/billing.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;

/// Names the variant of a paywall that subscribers see in its place.
constexpr const char* SubscriptionPostfix = "_subscription";
/// Would name the variant of a paywall for test builds. This build has none, so the debug name is the paywall's own.
constexpr const char* DebugPostfix = "";
// Compared with _tryCount before each delayed retry. On a steady connection that makes six loads
// at most: the first one, and five retries as the count goes from 0 to 5.
constexpr int MaxTryCount = 5;
constexpr double RetryDelay = 5;

// Init moves the state from Idle to Loading and then to Ready, and fills _paywalls on the way. A
// failed load goes back to Idle for another try, or to GivenUp after too many. Prices, products
// and lists are answered from _paywalls, while UpdateProductLists and ForwardAttribution hold back
// until the state is Ready.
class PaywallPurchaseProvider final : public IPurchaseProvider, public IPaywallController, public Helmsa::Owner {
public:
    PaywallPurchaseProvider(Billing& billing, IPurchaseMutableModel& model, IAssetsModel& assets,
                            IApplicationService& application, Engine::Scheduler& scheduler)
        : _billing(billing), _model(model), _assets(assets), _application(application), _scheduler(scheduler) {
        // Init does nothing while offline, so a change of the connection has to call it again.
        // When a load is running or done, the state check in Init makes the extra call harmless.
        application.HasInternetConnection().Bind(this, [this] { Init(); }, false);
    }

    Promise<> Init() override {
        // Only Idle lets a load begin, so calls from the start, from the connection and from a
        // delayed retry never run two loads side by side.
        if (!_application.HasInternetConnection().Value() || _state.Value() != State::Idle)
            co_return;
        // This has to come before the first co_await, or a second Init could pass the check above
        // while this one is suspended.
        _state.SetValue(State::Loading);
        co_await SetPaywallsFallbackIfNeeded();
        try {
            // With no debug variants, a subscription variant that the service lacks is asked for twice.
            for (const std::string id : Paywalls::AllPaywalls) {
                // A failure here throws and ends the whole walk. The paywalls that were loaded
                // before it stay in _paywalls, and the next try passes over them.
                co_await HandlePaywall(id, Need::Required);
                co_await HandlePaywall(id + SubscriptionPostfix + DebugPostfix, Need::Optional);
                co_await HandlePaywall(id + SubscriptionPostfix, Need::Optional);
                co_await HandlePaywall(id + DebugPostfix, Need::Optional);
            }
        } catch (const std::exception& error) {
            Logger::LogWarning(Helmsa::ErrorText(error));
            // A handler cannot contain co_await, so the retry is started and left to run by
            // itself. Init therefore completes without purchases being enabled, and whoever awaits
            // it must look at Enabled rather than at its completion.
            TryInitAgain();
            co_return;
        }

        // The lists are full by the time anybody hears that purchases are on.
        _state.SetValue(State::Ready);
        // UpdateProductLists returns at once unless the state is Ready, so these bindings have to
        // follow the change of state. Both values decide what a paywall offers, and either one
        // changing refreshes the lists.
        _model.NoAds().Bind(this, &PaywallPurchaseProvider::UpdateProductLists);
        _model.HasSubscription().Bind(this, &PaywallPurchaseProvider::UpdateProductLists, false);
        _model.SetEnabled(true);
    }

    Promise<PurchaseResult> Purchase(std::string productId, std::string paywallId) override {
        const BillingProduct* product = GetProduct(productId, paywallId);
        if (!product) {
            const std::string text = "Product by id: " + productId + " is null";
            Logger::LogError(text);
            co_return {.Message = text};
        }
        const auto paid = co_await _billing.MakePurchase(*product);
        if (const auto& error = paid.Error) {
            Logger::LogWarning(error->FullText());
            co_return {.Message = error->FullText()};
        }
        // Success means only that the money was taken. The token lets PurchaseService mark the
        // purchase as granted, and finish it here once the rewards are committed.
        co_return {.Success = true, .Token = paid.Value.Token};
    }

    std::vector<PaidPurchase> UnfinishedPurchases() override {
        std::vector<PaidPurchase> unfinished;
        for (const BillingPurchase& purchase : _billing.UnfinishedPurchases())
            unfinished.push_back({purchase.Token, purchase.ProductId});
        return unfinished;
    }

    std::vector<PaidPurchase> Purchases() override {
        std::vector<PaidPurchase> paid;
        for (const BillingPurchase& purchase : _billing.Purchases())
            paid.push_back({purchase.Token, purchase.ProductId});
        return paid;
    }

    bool FinishPurchase(const std::string& token) override { return _billing.FinishPurchase(token); }

    std::string GetPrice(const std::string& productId) const override {
        if (const BillingProduct* product = GetProduct(productId, ""))
            return product->Price;
        return {};
    }

    /// Refreshes every list that is held, not only this one.
    Helmsa::IBindable<ProductIds> GetProducts(const std::string& paywallId) override {
        auto list = _productLists.Held(paywallId);
        // A new list starts empty and is added before the refresh, so that the walk finds it and
        // fills it. The local pointer keeps it alive until then, because _productLists holds only
        // weak references.
        if (!list)
            list = _productLists.Add(paywallId, {});
        UpdateProductLists();
        return HeldProductLists::Handle(std::move(list));
    }

    void UpdateAttribution(std::string attributionJson, AttributionSource source) override {
        ForwardAttribution(std::move(attributionJson), std::string(Helmsa::NameOf(source)));
    }

private:
    // Nothing leads out of Ready or GivenUp. After GivenUp, a connection that comes back no longer
    // starts a load.
    enum class State { Idle, Loading, Ready, GivenUp };
    enum class Need { Required, Optional };
    using PaywallProducts = std::vector<BillingProduct>;
    using CachedPaywall = std::pair<std::string, PaywallProducts>;

    // The pointer leads into the list that was passed in, so it is good only while that list keeps
    // its elements.
    static const BillingProduct* Find(const PaywallProducts& products, const std::string& productId) {
        const auto found = std::ranges::find(products, productId, &BillingProduct::Id);
        return found == products.end() ? nullptr : &*found;
    }

    Promise<> TryInitAgain() {
        // With the count at 4 the state becomes Idle and one more retry follows; with the count at
        // 5 it becomes GivenUp and the method ends.
        _state.SetValue(_tryCount < MaxTryCount ? State::Idle : State::GivenUp);
        if (_state.Value() == State::GivenUp)
            co_return;
        // The state is Idle during the delay, so a change of the connection may start a load
        // sooner. If that load is running or done when the delay ends, the Init below returns at
        // once.
        co_await _scheduler.DelayRealtime(this, RetryDelay);
        ++_tryCount;
        co_await Init();
    }

    Promise<> SetPaywallsFallbackIfNeeded() {
        if (_isFallbackSet)
            co_return;
        std::optional<BillingError> error;
        try {
            // Any platform other than "android" gets the iOS file.
            const auto text = co_await _assets.LoadAsset<std::string>(_application.Platform() == "android"
                                                                          ? "PaywallsFallback/android_paywalls"
                                                                          : "PaywallsFallback/ios_paywalls");
            error = co_await _billing.SetFallbackPaywalls(*text);
        } catch (const std::exception& failure) {
            // An asset that fails to load is turned into a billing error, so both kinds of failure
            // share one warning and neither stops the load. The paywalls are then asked for
            // without a fallback.
            error = BillingError{.Code = "Unreadable", .Message = Helmsa::ErrorText(failure)};
        }
        // Stays false after a failure, so the next Init tries the fallback again; after a success,
        // retries skip it.
        _isFallbackSet = !error;
        if (error)
            Logger::LogWarning(fmt::format("Fail to set paywalls fallback. ErrorCode = {}; ErrorMessage = {}",
                                           error->Code, error->Message));
    }

    /// A paywall counts as loaded only once its products are there, so that a retry asks for them again.
    Promise<> HandlePaywall(std::string id, Need need) {
        if (Cached(id))
            co_return;
        const auto paywall = co_await _billing.GetPaywall(id);
        // Only a missing paywall is forgiven for an optional one. If the paywall is there but its
        // products fail to come, the code below throws, whatever the need.
        if (paywall.Error && need == Need::Optional)
            co_return;
        if (const auto& error = paywall.Error)
            Fail(fmt::format("Can't get paywall {}. error code: {}, error message: {}", id, error->Code,
                             error->Message));

        const auto products = co_await _billing.GetProducts(paywall.Value);
        if (const auto& error = products.Error)
            Fail(fmt::format("Can't get products. error code: {}, error message: {}", error->Code, error->Message));
        // Entries are added and never changed or removed. Purchase relies on this, as it keeps a
        // pointer to a product while it waits for the payment.
        _paywalls.emplace_back(id, products.Value);
    }

    const PaywallProducts* Cached(const std::string& paywallId) const {
        const auto found = std::ranges::find(_paywalls, paywallId, &CachedPaywall::first);
        return found == _paywalls.end() ? nullptr : &found->second;
    }

    // The exception leaves HandlePaywall and ends in the handler of Init, which schedules the
    // retry.
    [[noreturn]] static void Fail(const std::string& text) {
        Logger::LogError(text);
        throw std::runtime_error(text);
    }

    /// The loaded paywalls that stand for this one, the best first.
    std::vector<const PaywallProducts*> CandidatesFor(const std::string& paywallId) const {
        std::vector<const PaywallProducts*> candidates;
        // The variant counts only for a subscriber, and goes first. For "buy_coins" with both
        // loaded, a subscriber gets buy_coins_subscription and then buy_coins; anybody else gets
        // buy_coins alone.
        if (const PaywallProducts* variant = Cached(paywallId + SubscriptionPostfix);
            variant && _model.HasSubscription().Value())
            candidates.push_back(variant);
        if (const PaywallProducts* plain = Cached(paywallId))
            candidates.push_back(plain);
        return candidates;
    }

    /// Without a paywall, from the first paywall loaded that has it, and without a word when none has.
    const BillingProduct* GetProduct(const std::string& productId, const std::string& paywallId) const {
        // A named paywall is binding: a product that only other paywalls hold is not found.
        if (!paywallId.empty())
            return GetPaywallProduct(productId, paywallId);
        // Paywalls may hold the same product, and the first one loaded wins: base_paywall comes
        // before buy_coins.
        for (const auto& [id, products] : _paywalls)
            if (const BillingProduct* product = Find(products, productId))
                return product;
        return nullptr;
    }

    const BillingProduct* GetPaywallProduct(const std::string& productId, const std::string& paywallId) const {
        // A subscriber can also buy what only the plain paywall holds, although OfferedOn lists
        // the variant alone.
        for (const PaywallProducts* products : CandidatesFor(paywallId))
            if (const BillingProduct* product = Find(*products, productId))
                return product;
        Logger::LogError("Fail get product from paywall " + paywallId);
        return nullptr;
    }

    // For a subscriber, every product with a subscription period counts as owned, not just the one
    // that was bought. This only takes products off the lists; Purchase does not ask it.
    bool IsOwned(const BillingProduct& product) const {
        return (_model.HasSubscription().Value() && product.SubscriptionPeriod) ||
               (_model.NoAds().Value() && Products::RemovesAds(product.Id));
    }

    ProductIds OfferedOn(const std::string& paywallId) const {
        const auto candidates = CandidatesFor(paywallId);
        if (candidates.empty()) {
            Logger::LogError("Fail load paywall " + paywallId);
            return {};
        }
        ProductIds ids;
        // Only the best candidate is listed. Joining it with the plain paywall would show
        // subscribers the products that the variant replaces.
        for (const BillingProduct& product : *candidates.front())
            if (!IsOwned(product))
                ids.push_back(product.Id);
        return ids;
    }

    /// Every list hears it, also when what it offers has not changed. Until the paywalls are loaded they stay empty.
    void UpdateProductLists() {
        if (_state.Value() != State::Ready)
            return;
        for (const auto& [paywallId, list] : _productLists.Live())
            HeldProductLists::Tell(*list, OfferedOn(paywallId));
    }

    // The strings are taken by value because the wait may outlast the caller. Only Ready ends it.
    Promise<> ForwardAttribution(std::string json, std::string source) {
        co_await _state.WillBeEqual(State::Ready);
        if (const auto error = co_await _billing.UpdateAttribution(std::move(json), source))
            Logger::LogError(fmt::format("On Update Attribution for {} something wrong: {}", source, error->Message));
    }

    Billing& _billing;
    IPurchaseMutableModel& _model;
    IAssetsModel& _assets;
    IApplicationService& _application;
    Engine::Scheduler& _scheduler;

    /// In the order in which they were loaded, which is the order in which a price is looked for.
    std::vector<CachedPaywall> _paywalls;
    HeldProductLists _productLists;
    Helmsa::Mutable<State> _state{State::Idle};
    // Counts delayed retries only, not loads that a change of the connection began, and is never
    // set back.
    int _tryCount = 0;
    bool _isFallbackSet = false;
};

} // namespace

void InstallPaywallPurchaseProvider(Plinthos::Installer& installer) {
    installer.FastBind<PaywallPurchaseProvider, IPaywallController>().ForServices<IPurchaseProvider>();
}

} // namespace Corvantis::Tessary

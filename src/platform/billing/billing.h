// The billing service: paywalls, prices, and the sheet on which the player pays. No money is ever charged.
#pragma once

#include "helmsa/promise.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetStore;
class DataFolder;
class World;
} // namespace Engine

namespace Corvantis::Tessary {

class Device;

struct BillingError {
    std::string Code;
    std::string Message;
    std::string Detail;

    std::string FullText() const { return "Code: " + Code + ", Message: " + Message + ", Detail: " + Detail; }
};

template <class T>
struct BillingAnswer {
    T Value{};
    std::optional<BillingError> Error;
};

struct BillingProduct {
    std::string Id;
    std::string Price;
    /// The localisation key of its name on the sheet.
    std::string Title;
    /// Only a subscription has one.
    std::optional<std::string> SubscriptionPeriod;

    void Keys(auto& key) {
        key("id", Id);
        key("price", Price);
        key("title", Title);
        key("period", SubscriptionPeriod);
    }
};

/// A purchase that the player has paid for. The token is the service's own and never comes again.
struct BillingPurchase {
    std::string Token;
    std::string ProductId;
    /// Once the game has said that it has granted the purchase, which then is never handed over again.
    bool IsFinished = false;

    void Keys(auto& key) {
        key("token", Token);
        key("product", ProductId);
        key("finished", IsFinished);
    }
};

/// What the service keeps of the purchases paid for.
struct BillingRecord {
    int LastOrder = 0;
    std::vector<BillingPurchase> Purchases;

    void Keys(auto& key) {
        key("lastOrder", LastOrder);
        key("purchases", Purchases);
    }
};

/// The ids of its products, in order.
using BillingPaywall = std::vector<std::string>;

/// The form of the service's own catalogue, and of a fallback, which has no products.
struct BillingCatalogue {
    std::map<std::string, BillingPaywall> Paywalls;
    std::vector<BillingProduct> Products;

    void Keys(auto& key) {
        key("paywalls", Paywalls);
        key("products", Products);
    }
};

/// Every request is answered in a later frame. As a phone's store does, it keeps a record of what was paid for, apart
/// from the game's saves, and hands over each paid purchase again at every start until the game finishes it.
class Billing : public Helmsa::Owner {
public:
    /// Who ends a purchase: the player, or the sheet by itself.
    enum class Outcome { Ask, Accept, Fail };

    Billing(Engine::World& world, Engine::AssetStore& assets, Engine::DataFolder& folder, const Device& device)
        : _world(world), _assets(assets), _folder(folder), _device(device) {}

    /// The paywalls to hand out while the service cannot be reached.
    Helmsa::Promise<std::optional<BillingError>> SetFallbackPaywalls(std::string text);
    Helmsa::Promise<BillingAnswer<BillingPaywall>> GetPaywall(std::string placementId);
    Helmsa::Promise<BillingAnswer<std::vector<BillingProduct>>> GetProducts(BillingPaywall paywall);
    /// Nothing is charged unless the purchase has been recorded.
    Helmsa::Promise<BillingAnswer<BillingPurchase>> MakePurchase(BillingProduct product);
    /// Oldest first.
    std::vector<BillingPurchase> UnfinishedPurchases();
    /// False when the record could not be written; the purchase is then handed over again.
    bool FinishPurchase(const std::string& token);
    /// Every purchase paid for so far, oldest first.
    const std::vector<BillingPurchase>& Purchases();
    Helmsa::Promise<std::optional<BillingError>> UpdateAttribution(std::string json, std::string source);

    /// Also settles a sheet that is up.
    void SetOutcome(Outcome outcome) { _outcome = outcome; }
    /// The latest text from each source.
    const std::map<std::string, std::string>& Attributions() const { return _attributions; }
    /// Every placement id asked for, in order.
    const std::vector<std::string>& PaywallRequests() const { return _paywallRequests; }

private:
    using Record = BillingRecord;

    const BillingCatalogue& Catalogue();
    Helmsa::Promise<bool> AskPlayer(BillingProduct product);
    Record& Recorded();
    /// Whatever happens, the file holds the old record or the new one.
    bool Keep(const Record& record);

    Engine::World& _world;
    Engine::AssetStore& _assets;
    Engine::DataFolder& _folder;
    const Device& _device;
    std::optional<Record> _record;
    std::optional<BillingCatalogue> _catalogue;
    BillingCatalogue _fallback;
    std::map<std::string, std::string> _attributions;
    std::vector<std::string> _paywallRequests;
    Outcome _outcome = Outcome::Ask;
};

} // namespace Corvantis::Tessary

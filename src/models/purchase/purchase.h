// Purchases for real money: the one place where a payment becomes rewards.
#pragma once

#include "helmsa/bindable.h"
#include "helmsa/promise.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct PurchaseResult {
    bool Success = false;
    /// Why it failed.
    std::string Message;
    /// Progress cannot be saved: a purchase is refused then, and one that the disk refused after it was paid for is
    /// granted for now and again at the next start, unless it has been saved by then.
    bool IsUnsaved = false;
    /// The billing service's name for a paid purchase; empty where nothing is handed over again.
    std::string Token;
};

/// A paid purchase that the billing service hands over again until the game has finished it.
struct PaidPurchase {
    std::string Token;
    std::string ProductId;
};

using ProductIds = std::vector<std::string>;

class IPurchaseModel {
public:
    virtual ~IPurchaseModel() = default;

    /// True once purchases can be made. It never falls back.
    virtual Helmsa::IBindable<bool> Enabled() const = 0;
    virtual Helmsa::IBindable<bool> HasSubscription() const = 0;
    virtual Helmsa::IBindable<bool> NoAds() const = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;

    /// On success the product's rewards have been granted by the time this completes, and saved unless the result is
    /// unsaved. It shows nothing of its own: the spinner and the messages are the caller's.
    virtual Helmsa::Promise<PurchaseResult> Purchase(std::string productId, std::string paywallId) = 0;
    /// Grants what was paid for before the game last ended and never granted, once the rewards can be handed out,
    /// and gives back what a lost save took of what was bought for good.
    virtual Helmsa::Promise<> GrantUnfinished() = 0;

    /// As it is shown to the player; empty for an unknown product, and until purchases are enabled.
    virtual std::string GetPrice(const std::string& productId) const = 0;

    /// What the paywall offers this player. Empty until purchases are enabled.
    virtual Helmsa::IBindable<ProductIds> GetProducts(const std::string& paywallId) = 0;
};

/// The adapter to the phone's billing. It takes the money and grants nothing.
class IPurchaseProvider {
public:
    virtual ~IPurchaseProvider() = default;

    /// Enables purchases when it succeeds.
    virtual Helmsa::Promise<> Init() = 0;

    virtual Helmsa::Promise<PurchaseResult> Purchase(std::string productId, std::string paywallId) = 0;
    /// What was paid for and not finished, oldest first, granted or not.
    virtual std::vector<PaidPurchase> UnfinishedPurchases() = 0;
    /// Every purchase paid for, finished or not, oldest first.
    virtual std::vector<PaidPurchase> Purchases() = 0;
    /// For a purchase whose rewards are saved: it is never handed over again. False when the billing service could not
    /// take note of it, and will hand it over again.
    virtual bool FinishPurchase(const std::string& token) = 0;
    virtual std::string GetPrice(const std::string& productId) const = 0;
    virtual Helmsa::IBindable<ProductIds> GetProducts(const std::string& paywallId) = 0;
};

enum class AttributionSource { Attribution };

class IPaywallController {
public:
    virtual ~IPaywallController() = default;

    /// Tells the billing service where the installation came from, as soon as that service has started.
    virtual void UpdateAttribution(std::string attributionJson, AttributionSource source) = 0;
};

} // namespace Corvantis::Tessary

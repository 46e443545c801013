// A game in which nothing is sold for money.
#include "models/purchase/purchase.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Four interfaces share this object. `Initialize` and `Init` are separate entry points: start-up
// awaits the first through `IPurchaseService` and calls the second through `IPurchaseProvider`
// without waiting.
class NoPurchases final : public IPurchaseModel,
                          public IPurchaseService,
                          public IPurchaseProvider,
                          public IPaywallController {
public:
    Helmsa::IBindable<bool> Enabled() const override { return _never; }
    Helmsa::Promise<> Initialize() override { co_return; }
    Helmsa::Promise<> Init() override { co_return; }
    Helmsa::IBindable<bool> HasSubscription() const override { return _never; }
    // False means only that no purchase has removed the ads; whether ads exist at all is up to the
    // ad service.
    Helmsa::IBindable<bool> NoAds() const override { return _never; }
    // Ignores both arguments and answers with a default `PurchaseResult`.
    Helmsa::Promise<PurchaseResult> Purchase(std::string, std::string) override { co_return PurchaseResult{}; }
    std::string GetPrice(const std::string&) const override { return {}; }
    Helmsa::IBindable<ProductIds> GetProducts(const std::string&) override { return _nothing; }
    void UpdateAttribution(std::string, AttributionSource) override {}

private:
    Helmsa::Mutable<ProductIds> _nothing;
    // Backs `Enabled`, `HasSubscription` and `NoAds` together, so setting it would change all
    // three.
    Helmsa::Mutable<bool> _never{false};
};

} // namespace

void InstallPurchase(Plinthos::Installer& installer) {
    installer.FastBind<NoPurchases, IPurchaseModel, IPurchaseService, IPurchaseProvider, IPaywallController>();
}

} // namespace Corvantis::Tessary

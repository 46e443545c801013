// A game in which nothing is sold for money.
#include "models/purchase/purchase.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoPurchases final : public IPurchaseModel, public IPurchaseService, public IPurchaseProvider {
public:
    Helmsa::IBindable<bool> Enabled() const override { return _never; }
    Helmsa::Promise<> Initialize() override { co_return; }
    Helmsa::Promise<> Init() override { co_return; }

private:
    Helmsa::Mutable<bool> _never{false};
};

} // namespace

void InstallPurchase(Plinthos::Installer& installer) {
    installer.FastBind<NoPurchases, IPurchaseModel, IPurchaseService, IPurchaseProvider>();
}

} // namespace Corvantis::Tessary

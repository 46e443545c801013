// A portal without arches.
#include "models/portal/portal_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoPortal final : public IPortalService, public IPortalResourcesModel {
public:
    Helmsa::Promise<> Initialize() override { co_return; }
    // The progress callback is dropped without a call, so during start-up this load leaves the
    // loading screen's download size at -1 and its download line hidden.
    Helmsa::Promise<> LoadAssets(std::function<void(int, int)>) override { co_return; }
    void SetShowAvailableArch(bool) override {}
    ItemCount GetSpecialItemsToCreate(int) override { return {}; }
    void SetCollectedItems(const std::vector<ItemCount>&) override {}
    // With no arches none is left unfinished, hence true where the other answers are negative.
    bool IsAllPortalsFinished() const override { return true; }
    std::string GetSpecialItemId() const override { return {}; }
    // Refuses every item, which keeps it consistent with `HasItem`.
    bool TryAdd(const std::string&, int) override { return false; }
    bool HasItem(const std::string&) const override { return false; }
    Helmsa::IBindable<int> GetResource(const std::string&) override { return Helmsa::Mutable<int>(); }
};

} // namespace

void InstallPortal(Plinthos::Installer& installer) {
    installer.FastBind<NoPortal, IPortalService, IPortalResourcesModel>();
}

} // namespace Corvantis::Tessary

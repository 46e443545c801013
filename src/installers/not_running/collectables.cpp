// No collectables challenge is running.
#include "models/collectables/collectables_items.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// The empty list lets the code that creates items treat this provider like a running challenge: it
// simply has nothing to add.
class NoCollectables final : public ICollectablesItemsCreationProvider {
public:
    std::vector<ItemCount> GetItemsToCreate() override { return {}; }
};

} // namespace

void InstallCollectables(Plinthos::Installer& installer) {
    installer.FastBind<NoCollectables, ICollectablesItemsCreationProvider>();
}

} // namespace Corvantis::Tessary

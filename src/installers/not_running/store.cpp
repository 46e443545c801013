// A store that never opens.
#include "models/store/store.h"

#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Both questions about opening get a negative answer, and `OpenStore` finishes without a window if
// it is called all the same, so a caller that awaits it simply goes on.
class ClosedStore final : public IStoreService {
public:
    Helmsa::Promise<> Initialize() override { co_return; }
    bool CanOpenStore() const override { return false; }
    std::optional<DueStoreWindow> CanOpenStoreByLevel() const override { return std::nullopt; }
    Helmsa::Promise<> OpenStore(std::string, std::string, Plinthos::ViewModel*) override { co_return; }
};

} // namespace

void InstallStore(Plinthos::Installer& installer) {
    installer.FastBind<ClosedStore, IStoreService>();
}

} // namespace Corvantis::Tessary

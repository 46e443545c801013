// Color Blast with no event scheduled.
#include "models/color_blast/color_blast_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Asks for no special items and discards those reported as collected, so nothing carries over from
// one level to the next.
class NoColorBlast final : public IColorBlastService {
public:
    void Init() override {}
    std::vector<ItemCount> GetSpecialItemsToCreate() override { return {}; }
    void SetCollectedItems(const std::vector<ItemCount>&) override {}
};

} // namespace

void InstallColorBlast(Plinthos::Installer& installer) {
    installer.FastBind<NoColorBlast, IColorBlastService>();
}

} // namespace Corvantis::Tessary

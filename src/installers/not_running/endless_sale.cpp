// A game without an endless sale, whose reward therefore has nothing to unlock.
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

struct NoEndlessSale {
    explicit NoEndlessSale(IRewardsService& rewards) {
        rewards.AddHandler(RewardIds::EndlessSaleItemUnlock, [](float) {});
    }
};

} // namespace

void InstallEndlessSale(Plinthos::Installer& installer) {
    installer.FastBind<NoEndlessSale>().Eager();
}

} // namespace Corvantis::Tessary

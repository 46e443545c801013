// A win streak that stays at zero.
#include "models/win_rush/win_rush.h"

#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// `UpgradeStreak` and `ApplyRushBonus` change nothing, and `RushStreak` hands out a new observable
// on each call, so a win never reaches anyone bound to the streak.
class NoWinRush final : public IWinRushModel, public IWinRushService {
public:
    Helmsa::IBindable<int> RushStreak() const override { return Helmsa::Mutable<int>(); }
    void InitRushData() override {}
    void UpgradeStreak() override {}
    void ApplyRushBonus() override {}
};

} // namespace

void InstallWinRush(Plinthos::Installer& installer) {
    installer.FastBind<NoWinRush, IWinRushModel, IWinRushService>();
}

} // namespace Corvantis::Tessary

// Leaderboards that never become available.
#include "models/leaderboards/leaderboards.h"

#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoLeaderboards final : public ILeaderboardsModel {
public:
    // Nobody keeps the `Mutable` this is made from, so no later code can turn the answer to true.
    Helmsa::IBindable<bool> LeaderboardsAvailable() const override { return Helmsa::Mutable(false); }
};

} // namespace

void InstallLeaderboards(Plinthos::Installer& installer) {
    installer.FastBind<NoLeaderboards, ILeaderboardsModel>();
}

} // namespace Corvantis::Tessary

// A race that stays closed.
#include "models/race/race_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Ignores the player's and the enemies' progress alike. `State` makes a new `Closed` observable on
// each call, so nothing can open the race later.
class NoRace final : public IRaceService {
public:
    void Init() override {}
    Helmsa::IBindable<RaceState> State() const override { return Helmsa::Mutable(RaceState::Closed); }
    void AddPlayerPassedLevel() override {}
    void CalculateEnemyPassedLevelsAfterMatch() override {}
};

} // namespace

void InstallRace(Plinthos::Installer& installer) {
    installer.FastBind<NoRace, IRaceService>();
}

} // namespace Corvantis::Tessary

// A plane rush that stays closed.
#include "helmsa/mutable.h"
#include "models/plane_rush/plane_rush_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class NoPlaneRush final : public IPlaneRushService {
public:
    void Init() override {}
    void ApplyProgressLevel() override {}
    void CalculateEnemyTickets() override {}
    void ResetTicketsMultiplier() override {}
    Helmsa::IBindable<PlaneRushStateType> StateType() const override {
        // Each call makes a new observable that nothing else holds. The state therefore cannot
        // leave `Closed`, whatever the progress methods above are told.
        return Helmsa::Mutable(PlaneRushStateType::Closed);
    }
};

} // namespace

void InstallPlaneRush(Plinthos::Installer& installer) {
    installer.FastBind<NoPlaneRush, IPlaneRushService>();
}

} // namespace Corvantis::Tessary

/*
 * Asks the live events whether giving up a level matters and passes the consequences on to them.
 * It keeps no state, so nothing here stops a second call from charging the same level twice.
 */
#include "models/game/level_forfeit.h"

#include "models/plane_rush/plane_rush_service.h"
#include "models/race/race_service.h"
#include "models/win_x/win_x_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class LevelForfeit final : public ILevelForfeit {
public:
    LevelForfeit(IRaceService& race, IPlaneRushService& planeRush, IWinXService& winX)
        : _race(race), _planeRush(planeRush), _winX(winX) {}

    bool IsAnythingAtStake() const override {
        // Only the state `InProcess` counts, for either event. The `_winX` service has no say
        // here, although `IncreaseEvents` resets it.
        return _race.State().Value() == RaceState::InProcess ||
               _planeRush.StateType().Value() == PlaneRushStateType::InProcess;
    }

    void IncreaseEvents() override {
        _race.CalculateEnemyPassedLevelsAfterMatch();
        _planeRush.CalculateEnemyTickets();
        _planeRush.ResetTicketsMultiplier();
        _winX.Reset();
    }

private:
    IRaceService& _race;
    IPlaneRushService& _planeRush;
    IWinXService& _winX;
};

} // namespace

void InstallLevelForfeit(Plinthos::Installer& installer) {
    installer.FastBind<LevelForfeit, ILevelForfeit>();
}

} // namespace Corvantis::Tessary

// When the tutorials of the level and of the boosts are due. Each boost is taught on the very level that unlocks it.
#include "core/config/boosts_config.h"
#include "models/disco_ball/disco_ball.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/levels/levels.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "models/tutorials/tutorial_keys.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Registers the conditions of the tutorials below in its constructor and then has nothing more to
// do. The helpers build on one another: three of them find the unlock level of a boost in its own
// model or config, and go through onLevel, which compares it with the current level number. The
// comparison is for equality, so a boost unlocked at 7 is taught at 7 and no longer at 8.
class LevelConditions final : public Helmsa::Owner {
public:
    LevelConditions(ITutorialsService& tutorials, ILevelModel& levels, IBoostsConfigModel& boosts,
                    IIngameBoostsModel& ingameBoosts, IPregameBoostsModel& pregameBoosts, IDiscoBallModel& discoBall) {
        using namespace TutorialKeys;
        // The helpers end with the constructor but the conditions live on, so those refer to the
        // models themselves and hold the level getter by value. The getter runs at each check, not
        // while registering.
        const auto onLevel = [&](const char* id, std::function<int()> level) {
            tutorials.AddCondition(id, [&levels, level] { return levels.CurrentLevelNumber() == level(); });
        };
        const auto onUnlock = [&](const char* id, BoostType type) {
            onLevel(id, [&boosts, type] { return boosts->GetConfigFor(type).UnlockedLevel; });
        };
        const auto onIngameUnlock = [&](const char* id, IngameBoostType type) {
            onLevel(id, [&ingameBoosts, type] { return ingameBoosts.BoostUnlockLevel(type); });
        };
        const auto onPregameUnlock = [&](const char* id, PregameBoostType type) {
            onLevel(id, [&pregameBoosts, type] { return pregameBoosts.GetBoostUnlockLevel(type).Value(); });
        };
        const auto hasDiscoBall = [&discoBall] {
            return discoBall.StateType().Value() == DiscoBallStateType::Available;
        };

        onLevel(FirstGameTutorial, [] { return 0; });
        onUnlock(MagnetTutorial, BoostType::Magnet);
        onUnlock(UndoTutorial, BoostType::Back);
        onUnlock(FanTutorial, BoostType::Fan);
        onUnlock(FreezeTutorial, BoostType::Freeze);
        onIngameUnlock(IngameBoostLightningTutorial, IngameBoostType::Lightning);
        onIngameUnlock(IngameBoostTimeTutorial, IngameBoostType::Clock);
        onPregameUnlock(PregameBoostLightningTutorial, PregameBoostType::Lightning);
        onPregameUnlock(PregameBoostTimeTutorial, PregameBoostType::Clock);
        // Both disco ball tutorials share this test, which looks at the state alone and at no
        // level.
        tutorials.AddCondition(DiscoBallActivate, hasDiscoBall);
        tutorials.AddCondition(DiscoBallMergeIncrease, hasDiscoBall);
    }
};

} // namespace

void InstallLevelTutorialConditions(Plinthos::Installer& installer) {
    // Bound without an interface to ask for it by, and its constructor does all its work.
    installer.FastBind<LevelConditions>().Eager();
}

} // namespace Corvantis::Tessary

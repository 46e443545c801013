// How the portal makes itself known: when its tutorials are due, and what it does as the main screen opens.
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/portal/portal_arch.h"
#include "models/portal/portal_service.h"
#include "models/portal/portal_tutorials.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Connects the portal to the tutorials and to the main screen. PortalTutorialRules registers
// conditions once, as callbacks that look up the level and the current arch each time they are
// asked, so they follow the player's progress. PortalLobbyStep takes the collected items out of
// the portal when it is queued and plays them as a fly-out when it runs. It can also send the
// player straight into the portal when the current arch calls for it.
class PortalTutorialRules final : public Plinthos::IInitializable {
public:
    PortalTutorialRules(IPortalService& portal, ITutorialsService& tutorials, ILevelModel& levels)
        : _portal(portal), _tutorials(tutorials), _levels(levels) {}

    void Initialize() override {
        using namespace TutorialKeys;
        AddItemLesson("PortalItemTutorial", 2, "TUTORIAL_PORTAL_ITEM_LEVEL2");
        AddItemLesson("PortalItemTutorial4", 4, "TUTORIAL_PORTAL_ITEM_LEVEL4");
        AddItemLesson("PortalItemTutorial6", 6, "TUTORIAL_PORTAL_ITEM_LEVEL6");

        _tutorials.AddCondition(FirstLookPortal);
        // Due from two affordable items upwards, counted in the arch's current group only.
        AddRule(PortalItemCountCanOpen, [this](Arch arch) {
            return _levels.CurrentLevelNumber() >= IPortalService::PortalItemsStartLevel &&
                   arch.GetItemsCountCanOpen() > 1;
        });
        AddRule(PortalArchCompleted, &PortalArchLevel::IsFinished);
        AddRule(PortalArchClosed, [](Arch arch) { return arch.State().Value() == ArchState::Closed; });
        AddRule(PortalLevelTutrial, [this](Arch arch) { return IsFirst(arch); });
        AddRule(PortalLevelCompleted, [this](Arch arch) { return IsFirst(arch) && arch.IsFinished(); });
        // Due when nothing in the current group can be repaired at the moment, or when the arch
        // has nothing left to do.
        AddRule("PortalGoLobby", [](Arch arch) { return arch.GetItemsCountCanOpen() < 1 || arch.IsFinished(); });
        for (const ArchStory& story : ArchStories) {
            // The reference is to the element of ArchStories, not to the loop's own variable, so
            // the table has to live and stay in place as long as the rules do.
            AddRule(story.StartId(), [&story](Arch arch) { return arch.Id() == story.ArchId; });
            AddRule(story.EndId(), [&story](Arch arch) { return arch.Id() == story.ArchId && arch.IsFinished(); });
        }
    }

private:
    using Arch = const PortalArchLevel&;

    void AddItemLesson(const char* id, int level, const char* messageKey) {
        // The level must match exactly, so a lesson for level 2 is no longer due at level 3.
        _tutorials.AddCondition(id, [this, level] { return _levels.CurrentLevelNumber() == level; });
        _tutorials.AddItemLesson(
            {ItemLesson::Rank::Portal, id, messageKey, [this] { return _portal.GetSpecialItemId(); }});
    }

    /// About the current arch, and never due without one.
    void AddRule(std::string id, std::function<bool(Arch)> isDue) {
        // The arch is looked up on each call and tested before isDue sees it, so a rule can use
        // its argument without a check.
        _tutorials.AddCondition(std::move(id),
                                [this, isDue] { return _portal.CurrentArch() && isDue(*_portal.CurrentArch()); });
    }

    // Needs at least one arch in the list. It is reached only through AddRule, which requires a
    // current arch.
    bool IsFirst(Arch arch) const { return arch.Id() == _portal.PortalArchLevels().front()->Id(); }

    IPortalService& _portal;
    ITutorialsService& _tutorials;
    ILevelModel& _levels;
};

// Serves the main screen in two ways: as a queued step that shows what was collected, and as a
// detour that opens the portal at once.
class PortalLobbyStep final : public ILobbyStep, public ILobbyDetour, public Helmsa::Owner {
public:
    PortalLobbyStep(IPortalService& portal, IProceduralAnimationService& flyOuts, Engine::Scheduler& scheduler)
        : _portal(portal), _flyOuts(flyOuts), _scheduler(scheduler) {}

    LobbyStep Step() const override { return LobbyStep::PortalItems; }

    void OnQueued() override {
        // Drops what an earlier queueing left behind if its step did not run.
        _owed.clear();
        for (const auto& [id, count] : _portal.CollectedItems())
            _owed.push_back({id, static_cast<float>(count)});
        // Emptied as soon as the counts are taken over, so the same items are not shown again.
        // Items collected from now on wait for the next queueing.
        _portal.SetCollectedItems({});
    }

    Promise<> Run() override {
        // The exchange empties _owed before the animation is awaited, so a second run meanwhile
        // finds nothing to play.
        if (!_owed.empty())
            co_await _flyOuts.ScheduleAndPlayAnimation({std::exchange(_owed, {}), ContainerType::Portal});
    }

    bool NeedInstantOpening() override { return _portal.CurrentArch() && _portal.CurrentArch()->NeedInstantOpening(); }

    // The main screen asks while it is still being opened, when its layer takes no other view.
    Promise<> OpenInstantly() override {
        co_await _scheduler.NextFrame(this);
        co_await _portal.OpenPortal();
    }

private:
    IPortalService& _portal;
    IProceduralAnimationService& _flyOuts;
    Engine::Scheduler& _scheduler;
    std::vector<Reward> _owed;
};

} // namespace

void InstallPortalGuide(Plinthos::Installer& installer) {
    installer.FastBind<PortalTutorialRules>();
    installer.FastBind<PortalLobbyStep>().ForServices<ILobbyStep, ILobbyDetour>();
}

} // namespace Corvantis::Tessary

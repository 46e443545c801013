// The first seconds of play: pregame boosts fire, and on the level that unlocks a field boost its items drop.
#include "core/camera/camera_service.h"
#include "core/localization/localization_model.h"
#include "core/time/time_manager.h"
#include "core/view_management/screen_cover.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "models/game/level_steps.h"
#include "models/game_field/game_field_model.h"
#include "models/ingame_boosts/ingame_boosts.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "models/tutorials/field_lesson_boxes.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorials_service.h"
#include "models/win_rush/win_rush.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Helmsa::Scope;

// This pause comes before the pregame boosts in each run; the longer one follows only if
// ActivateEnabledBoosts reports that something was activated.
constexpr float PregameBoostsUsageDelay = 0.5f;
constexpr float IngameBoostsUsageDelay = 2;
constexpr int ItemsOnUnlockLevel = 5;
/// Puts the items of a tutorial on top of the heap.
constexpr glm::vec3 TutorialLift{0, 25, 0};
// A share of the screen's height, not pixels. The fallback box is about as tall: 0.22257 - 0.125 =
// 0.09757.
constexpr float BoxHeight = 0.0976f;
constexpr Engine::Rect FallbackBox{{0.028f, 0.125f}, {0.97f, 0.22257f}};

// Ties a boost to its tutorial. The same TutorialId is used to ask whether the lesson is due and
// to create it, so the two cannot drift apart.
struct Lesson {
    IngameBoostType Type;
    const char* TutorialId;
    const char* MessageKey;
};

// Drives both the drop and the teaching; the order of the rows is the order in which lessons are
// given.
constexpr Lesson Lessons[] = {
    {IngameBoostType::Lightning, "IngameBoostLightningTutorial", "INGAME_BOOST_LIGHTNING_TUTORIAL_MESSAGE"},
    {IngameBoostType::Clock, "IngameBoostTimeTutorial", "INGAME_BOOST_TIME_TUTORIAL_MESSAGE"},
};

class OpeningBoosts final : public IOpeningBoosts, public Helmsa::Owner {
public:
    OpeningBoosts(IGameFieldMutableModel& field, IPregameBoostsService& pregameBoostsService,
                  IIngameBoostsModel& ingameBoostsModel, IIngameBoostsService& ingameBoostsService,
                  IWinRushService& winRushService, ITutorialsService& tutorialsService,
                  ITutorialFactory& tutorialFactory, ILocalizationModel& localization, ITimeManager& timeManager,
                  Plinthos::IViewManager& views, ICameraTransformPoints& cameraPoints, Engine::World& world,
                  Engine::Scheduler& scheduler)
        : _field(field), _pregameBoostsService(pregameBoostsService), _ingameBoostsModel(ingameBoostsModel),
          _ingameBoostsService(ingameBoostsService), _winRushService(winRushService),
          _tutorialsService(tutorialsService), _tutorialFactory(tutorialFactory), _localization(localization),
          _timeManager(timeManager), _views(views), _cameraPoints(cameraPoints), _world(world), _scheduler(scheduler) {}

    // Returns at the first wait of Run and does not report its end. The level's scope is taken
    // now, at the call.
    void Start(int levelNumber) override { Run(_field.LevelScope(), levelNumber); }

private:
    Promise<> Run(Scope level, int levelNumber) {
        // The countdown waits for a tutorial that is due. Whichever way this ends, only a running one keeps it held.
        if (std::ranges::any_of(Lessons, [this](const Lesson& lesson) { return IsDue(lesson); }))
            _field.SetTimeFrozenForTutorial(true);
        // Lives in the coroutine's frame, so it fires after the last lesson has been awaited as
        // well as on the early co_return below.
        const Helmsa::ScopeExit release(
            [this] { _field.SetTimeFrozenForTutorial(_tutorialsService.IsTutorialInProgress()); });

        co_await _timeManager.Await(PregameBoostsUsageDelay);
        // IsPlaying is tested first, so no boost is activated once play has stopped during the
        // pause.
        if (_field.IsPlaying().Value() && _pregameBoostsService.ActivateEnabledBoosts())
            co_await _timeManager.Await(IngameBoostsUsageDelay);
        // Asked again because play may also stop during the second wait. If the level is won by
        // then, nothing drops, no bonus is applied and no lesson starts.
        if (!_field.IsPlaying().Value())
            co_return;

        // Drops the items for all rows before any lesson begins, since Teach looks for them on the
        // field. The level must match exactly; later levels get no drop.
        for (const Lesson& lesson : Lessons) {
            if (_ingameBoostsModel.BoostUnlockLevel(lesson.Type) == levelNumber)
                _ingameBoostsService.CreateBoost(lesson.Type, ItemsOnUnlockLevel);
        }
        // Not tied to an unlock: it runs on any level that is still in play here.
        _winRushService.ApplyRushBonus();

        for (const Lesson& lesson : Lessons) {
            // Asked anew for each row, because the answer may have changed during the waits and
            // the lesson before it.
            if (IsDue(lesson))
                co_await Teach(level, lesson);
        }
    }

    bool IsDue(const Lesson& lesson) const { return _tutorialsService.IsCanStartTutorial(lesson.TutorialId); }

    // A lesson that began under the pause would close it.
    Promise<> Teach(Scope level, Lesson lesson) {
        // Both conditions are checked again after each frame, since a cover may appear while a
        // tutorial is ending, and the other way round.
        while (_tutorialsService.IsTutorialInProgress() || IsScreenCovered(_views))
            co_await _scheduler.NextFrame(level);

        // Looked up after the wait, so the list fits the field as it is now. It is a copy, and
        // erasing from it leaves the field's own items in place.
        ItemSources items = _field.GetItemSourcesById(IngameBoostItemId(lesson.Type));
        std::erase_if(items, [](const auto& item) { return !item->IsLive(); });
        // With no live item there is nothing to point at, and min_element would return an end
        // iterator that must not be dereferenced.
        if (items.empty())
            co_return;
        for (const auto& item : items)
            item->Move(item->WorldPosition.Value() + TutorialLift);

        // Of the boosts dropped, the one nearest the middle of the screen leaves the hand room beside it.
        const std::shared_ptr<ItemSource> taught = *std::ranges::min_element(items, {}, [this](const auto& item) {
            // Viewport coordinates run from 0 to 1, so 0.5 on both axes is the middle. An item at
            // (0.5, 0.7) is 0.2 away and beats one at (0.9, 0.5), which is 0.4 away; on a tie the
            // earlier item wins.
            const Engine::Vec2 point = _cameraPoints.ConvertWorldToViewportPoint(item->WorldPosition.Value());
            return glm::distance(point, Engine::Vec2{0.5f});
        });
        const Engine::Rect box = BoxAwayFrom(*taught);
        const TutorialMessageData message{.MinAnchor = box.Min,
                                          .MaxAnchors = box.Max,
                                          .Message = _localization.GetLocalizedString(lesson.MessageKey),
                                          .ShowMascot = true};
        const CollectItemStepData step{
            .Item = taught, .PointerOffset = ItemPointerOffset, .Config = {.Message = message}};
        // Awaited, so that Run does not turn to the next lesson before this one has completed.
        co_await _tutorialsService.BeginTutorial(
            _tutorialFactory.CreateTutorial({.Id = lesson.TutorialId, .Steps = {step}}));
    }

    // Over the field, clear of the stash and the goals and of the hand that hangs below the toy; where the level
    // screen is not laid out, along the foot of the screen.
    Engine::Rect BoxAwayFrom(const ItemSource& item) const {
        // Looked up at each call. The tray is searched for only under a stash that was found, and
        // if either the tray or the goals are missing the fallback is used.
        Engine::Node* stash = _world.FindByTag("StashRect");
        const Engine::Node* tray = stash ? stash->Find("tray") : nullptr;
        const Engine::Node* goals = _world.FindByTag("GoalsRect");
        if (!tray || !goals)
            return FallbackBox;
        // Turns pixels into shares of the screen, the unit of BoxHeight and of the item's viewport
        // point. On a 1080 by 1920 screen, a node from (0, 192) to (1080, 480) becomes (0, 0.1) to
        // (1, 0.25).
        const auto onScreen = [this](const Engine::Node& node) {
            const Engine::Rect rect = Engine::ScreenRect(node);
            return Engine::Rect{rect.Min / _world.ScreenSize(), rect.Max / _world.ScreenSize()};
        };
        const FieldSpan field{onScreen(*tray), onScreen(*goals)};
        return field.AwayFrom(_cameraPoints.ConvertWorldToViewportPoint(item.WorldPosition.Value()), BoxHeight);
    }

    IGameFieldMutableModel& _field;
    IPregameBoostsService& _pregameBoostsService;
    IIngameBoostsModel& _ingameBoostsModel;
    IIngameBoostsService& _ingameBoostsService;
    IWinRushService& _winRushService;
    ITutorialsService& _tutorialsService;
    ITutorialFactory& _tutorialFactory;
    ILocalizationModel& _localization;
    ITimeManager& _timeManager;
    Plinthos::IViewManager& _views;
    ICameraTransformPoints& _cameraPoints;
    Engine::World& _world;
    Engine::Scheduler& _scheduler;
};

} // namespace

// Needs no eager creation, as the object does nothing until Start is called.
void InstallOpeningBoosts(Plinthos::Installer& installer) {
    installer.FastBind<OpeningBoosts, IOpeningBoosts>();
}

} // namespace Corvantis::Tessary

// The tutorials that the level screen starts. Each waits its turn, and all end with the screen.
#include "core/assets/item.h"
#include "core/camera/camera_service.h"
#include "core/localization/localization_model.h"
#include "core/ui/fitting/rectangles.h"
#include "core/view_management/screen_cover.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "models/disco_ball/disco_ball.h"
#include "models/game/game_model.h"
#include "models/game_field/game_field_model.h"
#include "models/game_field/game_field_service.h"
#include "models/game_input/game_input.h"
#include "models/tutorials/field_lesson_boxes.h"
#include "models/tutorials/tutorial_factory.h"
#include "models/tutorials/tutorial_keys.h"
#include "models/tutorials/tutorials_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/boosts/boost_layout.h"

#include <array>

namespace Corvantis::Tessary {
namespace {

using Engine::Node;
using Engine::Vec2;
using Engine::Vec3;
using Helmsa::Promise;
using Helmsa::Scope;

constexpr int GoalTutorialTimeInSeconds = 5;
constexpr float GoalTutorialDelay = 0.35f;
constexpr float HighlightSize = 2;
/// Heights of the boxes, in shares of the screen's height.
constexpr float ItemBoxHeight = 0.0976f;
constexpr float MergeBoxHeight = 0.085f;
/// Where a buried item is dropped from, a little higher each time.
constexpr Vec3 FirstLiftPosition{0, 25, 0};

/// The parts of the level screen that tutorials point at or stand by.
struct Places {
    Node* Goals = nullptr;
    Node* Stash = nullptr;
    Node* Magnet = nullptr;
    Node* Undo = nullptr;
    Node* Fan = nullptr;
    Node* Freeze = nullptr;
};

class LevelTutorialsViewModel final : public Plinthos::ViewModel {
public:
    LevelTutorialsViewModel(ITutorialsService& tutorials, ITutorialFactory& factory, IGameModel& game,
                            IGameFieldModel& field, IGameFieldService& fieldService, IGameInputService& gameInput,
                            IDiscoBallService& discoBall, ICameraModel& camera, ICameraTransformPoints& cameraPoints,
                            ILocalizationModel& localization, Engine::World& world)
        : _tutorials(tutorials), _factory(factory), _game(game), _field(field), _fieldService(fieldService),
          _gameInput(gameInput), _discoBall(discoBall), _camera(camera), _cameraPoints(cameraPoints),
          _localization(localization), _world(world) {}

    void Start(Places places) {
        _places = places;
        _game.TutorialCanBeShown().Bind(this, [this](bool canBeShown) {
            _level.End();
            if (canBeShown)
                TryStartTutorials(_level);
        });
    }

private:
    void OnDestroyInternal() override { _level.End(); }

    void TryStartTutorials(Scope level) {
        const auto teachItems = [&](bool ofPortal) {
            for (const ItemLesson& lesson : _tutorials.ItemLessons())
                if ((lesson.Place == ItemLesson::Rank::Portal) == ofPortal)
                    TeachItem(level, lesson);
        };
        TeachFirstLevel(level);
        teachItems(true);
        TeachBoosts(level);
        teachItems(false);
        TeachDiscoBall(level);
    }

    // Beginning a tutorial blocks the others at once, so those that wait begin in the order in which they came. None
    // begins under the pause or another popup, which its opening would close.
    Promise<> WaitWhileBlocked(Scope level) {
        while (_tutorials.IsTutorialInProgress() || IsScreenCovered(ViewManager()))
            co_await _world.GetScheduler().NextFrame(level);
    }

    Promise<> TeachFirstLevel(Scope level) {
        if (!_tutorials.IsCanStartTutorial(TutorialKeys::FirstGameTutorial))
            co_return;
        co_await WaitWhileBlocked(level);

        ItemSources items;
        for (const GoalItem& goal : _field.GoalItems())
            std::ranges::copy(_field.GetItemSourcesById(goal.Id), std::back_inserter(items));
        if (items.empty())
            co_return;
        const Vec3 target = _field.GetItemSourcesById(items.front()->Id).back()->WorldPosition.Value();
        const float y = ViewportRect(*_places.Goals).Min.y;
        const Vec2 pointer = _cameraPoints.ConvertWorldToViewportPoint(target);

        // Both boxes lie right under the goals, and the mascot beside the goals speaks the second.
        const Engine::Rect box = Field().Across(y - 0.09f, y - 0.01f);
        const TutorialMessageData triple = Message(box, "FIRST_GAME_TUTORIAL_MESSAGE_00");
        TutorialMessageData goals = Message(box, "FIRST_GAME_TUTORIAL_MESSAGE_01");
        goals.LifeTime = GoalTutorialTimeInSeconds;
        goals.ShowMascot = false;
        co_await Begin({
            .Id = TutorialKeys::FirstGameTutorial,
            .OutsideStepMessage = triple,
            .Steps = {FirstLevelStepData{pointer, items, {}, {.CloseOutsideStepMessage = true}},
                      GeneralStepData{{.Delay = GoalTutorialDelay, .Message = goals}}},
        });
    }

    Promise<> TeachBoosts(Scope level) {
        using namespace TutorialKeys;
        co_await WaitWhileBlocked(level);
        if (_tutorials.IsCanStartTutorial(MagnetTutorial))
            co_await TeachBoost(level, MagnetTutorial, _places.Magnet, "MAGNET_TUTORIAL_MESSAGE");
        if (_tutorials.IsCanStartTutorial(FanTutorial))
            co_await TeachBoost(level, FanTutorial, _places.Fan, "FAN_TUTORIAL_MESSAGE");
        if (_tutorials.IsCanStartTutorial(UndoTutorial) && CollectSomethingToUndo())
            co_await TeachBoost(level, UndoTutorial, _places.Undo, "UNDO_TUTORIAL_MESSAGE");
        if (_tutorials.IsCanStartTutorial(FreezeTutorial))
            co_await TeachBoost(level, FreezeTutorial, _places.Freeze, "FREEZE_TUTORIAL_MESSAGE");
    }

    // The hand lies over the neighbour on its side, so that side is one whose neighbour is locked, or that has none,
    // and of two such the one that faces the middle of the screen. The last boost stands near the edge of a narrow
    // screen, where the hand grows smaller to fit rather than lie over the boosts that the player has.
    PointerSide SideToPointFrom(const Node& button) const {
        const std::array row{_places.Magnet, _places.Undo, _places.Fan, _places.Freeze};
        const auto at = std::ranges::find(row, &button) - row.begin();
        const auto isOpen = [&](std::ptrdiff_t index) {
            if (index < 0 || index >= std::ssize(row) || !row[index])
                return true;
            const auto* boost = row[index]->Get<BoostLayout>();
            return !boost || boost->IsLocked();
        };
        const bool isLeftOfTheMiddle = Engine::ScreenRect(button).Center().x < _world.ScreenSize().x / 2;
        const bool leftIsOpen = isOpen(at - 1);
        const bool rightIsOpen = isOpen(at + 1);
        if (leftIsOpen != rightIsOpen)
            return rightIsOpen ? PointerSide::Right : PointerSide::Left;
        return isLeftOfTheMiddle ? PointerSide::Right : PointerSide::Left;
    }

    bool CollectSomethingToUndo() {
        const auto item = _field.GetItemOnTheTop();
        if (item)
            _fieldService.CollectItem(item->Id, 1);
        return item != nullptr;
    }

    // The box lies along the foot of the field, clear of the stash and of what it holds. The bar of the disco ball
    // lies between the stash and the boosts, too close over them for a hand, so the finger points at a side of the
    // button and the hand lies along the row, off the bar and off the icon.
    Promise<> TeachBoost(Scope level, const char* id, Node* button, const char* messageKey) {
        co_await WaitWhileBlocked(level);
        const ClickMaskedRectTransformStepData step{
            .Mask = {button, HighlightSize},
            .PointerFrom = SideToPointFrom(*button),
            .PointerShrinksToFit = true,
            .Config = {.CollectionBlocked = true, .Message = Message(Field().AlongTheFoot(ItemBoxHeight), messageKey)}};
        co_await Begin({.Id = id, .Steps = {step}});
    }

    Promise<> TeachItem(Scope level, ItemLesson lesson, bool staysLocked = false) {
        if (!_tutorials.IsCanStartTutorial(lesson.TutorialId))
            co_return;
        co_await WaitWhileBlocked(level);
        const ItemSources items = _field.GetItemSourcesById(lesson.ItemId());
        const auto found = std::ranges::find_if(items, &ItemSource::IsLive);
        if (found == items.end())
            co_return;

        const std::shared_ptr<ItemSource> item = *found;
        const bool wasFrozen = item->RotationFrozen.Value();
        const Vec3 taken = TakeFaceUp(*item);
        item->ShowOutline(true);
        Helmsa::Lifetime keeping;
        _world.GetScheduler().EveryFrame.Add(keeping, [this, item] { KeepOnTop(*item); });
        const Vec2 pointed = _cameraPoints.ConvertWorldToViewportPoint(taken);
        const CollectItemStepData step{
            .Item = item,
            .PointerOffset = ItemPointerOffset,
            .HighlightSizeMultiplier = HighlightSize,
            .Config = {.Message = Message(Field().AwayFrom(pointed, ItemBoxHeight), lesson.MessageKey)}};
        co_await Begin({.Id = lesson.TutorialId, .PreventTutorialsUnlockOnComplete = staysLocked, .Steps = {step}});
        item->HideOutline(true);
        item->RotationFrozen.SetValue(wasFrozen);
    }

    // Wherever it lay, on its edge or at the field's edge, the item is dropped face up over the middle of the field,
    // where the hand that hangs below it stays on the screen, and kept face up until it is taken.
    Vec3 TakeFaceUp(ItemSource& item) {
        item.RotationFrozen.SetValue(true);
        item.TurnFaceUp();
        _liftPosition.y += 1;
        item.Move(_liftPosition);
        return _liftPosition;
    }

    // The camera is orthographic, so what hides an item lies straight above it.
    void KeepOnTop(ItemSource& item) {
        const auto camera = _camera.Camera().Value();
        if (!camera || !item.IsLive() || !item.GameObject)
            return;
        const Vec3 position = item.GameObject->WorldPosition();
        const Engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(position));
        const auto hit = _world.Get<Engine::Physics>().Raycast(ray, glm::distance(ray.Origin, position));
        if (hit && &hit->Body->GetNode() != item.GameObject.Get()) {
            _liftPosition.y += 1;
            item.Move(_liftPosition);
        }
    }

    Promise<> TeachDiscoBall(Scope level) {
        using namespace TutorialKeys;
        if (!_tutorials.IsCanStartTutorial(DiscoBallActivate) && !_tutorials.IsCanStartTutorial(DiscoBallMergeIncrease))
            co_return;
        co_await WaitWhileBlocked(level);
        _discoBall.CreateTutorialDiscoBall();

        // Nothing may come between the two, and the lock must go even if the second never begins.
        const ItemLesson lesson{.TutorialId = DiscoBallActivate,
                                .MessageKey = "DISCO_BALL_ACTIVATE_TUTORIAL",
                                .ItemId = [] { return DiscoBallItemId; }};
        const Helmsa::ScopeExit unlock([this] { _tutorials.UnlockTutorials(); });
        co_await TeachItem(level, lesson, true);
        while (!_gameInput.AreItemsInteractable() || IsScreenCovered(ViewManager()))
            co_await _world.GetScheduler().NextFrame(level);
        if (!_tutorials.IsCanStartTutorial(DiscoBallMergeIncrease))
            co_return;

        // The boosts lie under the bar, and a tap on this box goes through: it lies along the foot of the field.
        const Engine::Rect box = Field().AlongTheFoot(MergeBoxHeight);
        const ReleaseStashStepData step{[&input = _gameInput] { input.SetAreItemsInteractable(true); },
                                        {.CloseOutsideStepMessage = true}};
        co_await Begin({.Id = DiscoBallMergeIncrease,
                        .OutsideStepMessage = Message(box, "DISCO_BALL_MERGE_INCREASE_TUTORIAL"),
                        .Steps = {step}});
    }

    FieldSpan Field() const { return {ViewportRect(*_places.Stash), ViewportRect(*_places.Goals)}; }

    Promise<> Begin(TutorialData data) { return _tutorials.BeginTutorial(_factory.CreateTutorial(std::move(data))); }

    TutorialMessageData Message(Engine::Rect box, const std::string& key) const {
        MoveAnchorsInside(box.Min, box.Max);
        return {box.Min, box.Max, _localization.GetLocalizedString(key), 0, true};
    }

    Engine::Rect ViewportRect(const Node& node) const {
        const Engine::Rect rect = Engine::ScreenRect(node);
        return {rect.Min / _world.ScreenSize(), rect.Max / _world.ScreenSize()};
    }

    ITutorialsService& _tutorials;
    ITutorialFactory& _factory;
    IGameModel& _game;
    IGameFieldModel& _field;
    IGameFieldService& _fieldService;
    IGameInputService& _gameInput;
    IDiscoBallService& _discoBall;
    ICameraModel& _camera;
    ICameraTransformPoints& _cameraPoints;
    ILocalizationModel& _localization;
    Engine::World& _world;

    Places _places;
    Vec3 _liftPosition = FirstLiftPosition;
    Helmsa::Lifetime _level;
};

class LevelTutorialsView final : public Plinthos::ViewBehaviour<LevelTutorialsViewModel> {
    void OnViewModelSet() override {
        Model().Start({_goals.Get(), _stash.Get(), _magnet.Get(), _undo.Get(), _fan.Get(), _freeze.Get()});
    }

    Engine::Ref<Node> _goals{this, "goals"};
    Engine::Ref<Node> _stash{this, "stash"};
    Engine::Ref<Node> _magnet{this, "magnet"};
    Engine::Ref<Node> _undo{this, "undo"};
    Engine::Ref<Node> _fan{this, "fan"};
    Engine::Ref<Node> _freeze{this, "freeze"};
};

} // namespace

void InstallLevelTutorials(Plinthos::Installer& installer) {
    installer.InstallView<LevelTutorialsView>();
}

} // namespace Corvantis::Tessary

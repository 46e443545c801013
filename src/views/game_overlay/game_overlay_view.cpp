// The level screen: goals and clock above the field, stash and boosts below it.
#include "core/ui/anchors/views_container.h"
#include "core/ui/fitting/rect_transform_fitter.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "kestrow/fitters/safe_area_helper.h"
#include "models/ads/ads.h"
#include "models/backgrounds/game_backgrounds.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/game_overlay/disco_ball_bar.h"
#include "views/game_overlay/game_overlay_view_model.h"
#include "views/game_overlay/hud_mascot.h"
#include "views/game_overlay/level_clock.h"
#include "views/game_overlay/stash_view.h"
#include "views/item3d/item_animations.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

constexpr double DelayShowPregameAnimations = 0.5;
constexpr float PregameDurationPerSlot = 0.1f;
/// The field takes a fixed share of the screen's height, so on a canvas lower than this the panels must shrink.
constexpr float FullSizeHeight = 2160;

class GameOverlayView final : public Plinthos::ViewBehaviour<GameOverlayViewModel> {
public:
    explicit GameOverlayView(IViewsContainerManager& containers) : _containers(containers) {}

private:
    // Binds everything the screen shows. The panels are fitted first and the mascot is told to
    // idle last within BindMascot, because ContinueGame, the other trigger for idling, follows a
    // loss and would not start him on a new level.
    void OnViewModelSet() override {
        FitPanels();

        Model().LoadingCompleted();
        // The view model dereferences the goals node in OnOpenedInternal to create the counters,
        // so the pointers must be handed over before that runs. They are borrowed: the nodes stay
        // with this view.
        Model().SetReferences({{_slots.begin(), _slots.end()}, _goals.Get(), &_discoBallBar->Icon()});
        SmartBind(Model().LevelText(), [this](const std::string& text) { _level->SetText(text); });
        SmartBind(Model().SelectedBackgroundItem(), &GameOverlayView::ShowBackground);
        SmartBind(Model().NeedChangePosition(), &GameOverlayView::MakeRoomForBanner);
        SmartBind(_pause->Clicked, [this] { Model().Pause(OpenType::Click); });
        BindClock();
        BindStash();
        BindMascot();
        _discoBallBar->Bind(Model());
    }

    void BindClock() {
        SmartBind(Model().LeftTime(), [this](float seconds) { _clock->SetTime(seconds); });
        SmartBind(Model().PlayClockAnimation, [this] { _clock->PlayTimeAdded(); });
        SmartBind(Model().PlayClockFreezeAnimation, [this] { _clock->PlayFreeze(); });
        SmartBind(Model().TimeFrozen(), [this](bool isFrozen) {
            _clock->SetFrozen(isFrozen);
            _frost->SetActive(isFrozen);
        });
        _containers.SetView(ContainerType::Timer, *_clock);
    }

    void BindStash() {
        SmartBind(Model().WarningShown(), &GameOverlayView::ShowLowSpace);
        SmartBind(Model().PregameStarted, &GameOverlayView::ShowSlots);
        // Replaces just the depth. The row keeps the x and y it has at that moment.
        SmartBind(Model().StashFromCameraDistance(),
                  [this](float depth) { _stash->SetLocalPosition({Vec2(_stash->LocalPosition()), depth}); });
    }

    void BindMascot() {
        SmartBind(Model().GoalCollected, [this] { _mascot->OnGoalCollected(); });
        SmartBind(Model().AllGoalsCompleted, [this] { _mascot->Cheer(); });
        SmartBind(Model().LoseGame, [this] { _mascot->Despair(); });
        SmartBind(Model().ContinueGame, [this] { _mascot->Idle(); });
        _mascot->Idle();
    }

    // A window resized during the level.
    void OnRectChanged() override {
        // MakeRoomForBanner below needs the banner flag from the model, and OnViewModelSet does
        // the first fit itself.
        if (!HasViewModel())
            return;
        FitPanels();
        // The banner's offset is a share of this node's height, so it has to be worked out again
        // after a resize even though the flag has not changed.
        MakeRoomForBanner(Model().NeedChangePosition().Value());
    }

    // A panel that shrinks still spans the screen, so that its corners stay in the screen's corners.
    void FitPanels() {
        // The scale is capped at 1, so panels shrink on low canvases but never grow on tall ones.
        // A canvas 1920 by 1080 gives 0.5, and the width becomes 1920 / 0.5 = 3840, which at half
        // scale covers 1920 again.
        const float scale = std::min(GetNode().Size().y / FullSizeHeight, 1.f);
        for (Node* panel : _panels) {
            panel->SetLocalScale({scale, scale, 1});
            panel->SetSize(Axis::Horizontal, GetNode().Size().x / scale);
        }
    }

    // With no background selected, the sprites and the text style stay as they are.
    void ShowBackground(const GameBackgroundItem* item) {
        if (!item)
            return;

        _mascotBackground->SetSprite(item->RaccoonBackground.Value());
        _timerBackground->SetSprite(item->TimerBackground.Value());
        _goalsBackground->SetSprite(item->GoalsBackground.Value());
        _timerTextColor->SetStyle(item->Id);
        // Stops at the shortest of the three lists to stay in range. With seven slots but five
        // shelves, the last two slots keep the sprites they had.
        for (size_t i = 0; i < std::min({_slots.size(), item->Shelves.size(), item->ShelvesLight.size()}); ++i)
            _slots[i].ChangeShelveSprite(item->Shelves[i], item->ShelvesLight[i]);
    }

    // The banner's height comes as a share of the screen and is turned into canvas units here: a
    // share of 0.1 on a node 2160 high lifts the content by 216. The bottom safe area is respected
    // with a banner and ignored without one. The frost is refitted last, once both changes are in
    // place.
    void MakeRoomForBanner(bool hasBanner) {
        const float share = hasBanner ? AdConstants::AdBannerRelativeHeight(GetWorld().ScreenSize().y) : 0;
        _safeArea->SetBottomIgnored(hasBanner ? 0 : 1);
        _aboveBanner->SetOffsetMin({0, share * GetNode().Size().y});
        _frostFitter->UpdateRect();
    }

    void ShowLowSpace(bool isShown) {
        // The pulse loops endlessly, so this is what stops it on hiding, and what keeps two fades
        // from fighting over the same image when the warning is shown again.
        _lowSpacePulse.Kill();
        _lowSpace->SetActive(isShown);
        if (isShown)
            _lowSpacePulse = FadeTo(*_lowSpace, 1, _lowSpaceDuration).From(0).SetLoops(Tween::Endless, LoopType::Yoyo);
    }

    // The signal is taken by value because it has to survive the waits in this coroutine; a
    // reference could dangle by the time it is called.
    Helmsa::Promise<> ShowSlots(std::function<void()> signalCompletion) {
        co_await Delay(DelayShowPregameAnimations);
        const ShowStashAnimation& show = ItemAnimations::ShowStash;
        // All shelves start together and differ in how long they take, so AdditionalDuration needs
        // an entry for each slot.
        for (size_t i = 0; i < _slots.size(); ++i)
            _slots[i].PlayShow(show.Duration + show.AdditionalDuration.at(i));
        // This wait is computed apart from the slots' tweens. With seven slots and a Duration of
        // 0.5 it lasts 1.2 seconds, so an additional duration above 0.7 would outlast the signal.
        co_await Delay(show.Duration + static_cast<float>(_slots.size()) * PregameDurationPerSlot);
        signalCompletion();
    }

    IViewsContainerManager& _containers;

    Ref<Shared::Kestrow::SafeAreaHelper> _safeArea{this, "safeArea"};
    Ref<Node> _aboveBanner{this, "aboveBanner"};
    Ref<RectTransformFitter> _frostFitter{this, "frost"};
    Refs<Node> _panels{this, "panels"};
    Ref<Label> _level{this, "level"};
    Ref<Button> _pause{this, "pause"};
    Ref<LevelClock> _clock{this, "clock"};
    Ref<Node> _frost{this, "frost"};
    Ref<HudMascot> _mascot{this, "corner"};
    Ref<Node> _goals{this, "goals"};
    Ref<Node> _stash{this, "stash"};
    // The order matters: a slot's index also picks its shelf sprites and its additional duration.
    Refs<StashView> _slots{this, "slot"};
    Ref<Image> _lowSpace{this, "lowSpace"};
    Param<float> _lowSpaceDuration{this, "lowSpaceDuration"};
    Ref<DiscoBallBar> _discoBallBar{this, "discoBall"};

    Ref<Image> _mascotBackground{this, "mascotBackground"};
    Ref<Image> _timerBackground{this, "timerBackground"};
    Ref<Image> _goalsBackground{this, "goalsBackground"};
    Ref<BaseStyle> _timerTextColor{this, "time"};

    Tween _lowSpacePulse;
};

} // namespace

// The view class is local to this file, so this is how the rest of the program gets it registered.
void InstallGameOverlay(Plinthos::Installer& installer) {
    installer.InstallView<GameOverlayView>(ViewNames::GameOverlay);
}

} // namespace Corvantis::Tessary

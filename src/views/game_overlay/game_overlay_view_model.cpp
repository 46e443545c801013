/*
 * Turns the state of the field, the camera and the application into values and events that the
 * level screen can show directly. Initialize subscribes to those sources, and the handlers it
 * registers either update a bindable value or raise an event for the view. The view must call
 * SetReferences before OnOpenedInternal, which puts the goal counters into the node it was given.
 * The pregame entrance is a handshake: ShowPregameAnimations sends the view a signal to call, and
 * WaitEndShowPregameAnimations waits for that call.
 */
#include "views/game_overlay/game_overlay_view_model.h"

#include "core/application/application_service.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/camera/camera_service.h"
#include "core/localization/localization_model.h"
#include "core/ui/transition_loading.h"
#include "core/view_management/view_names.h"
#include "models/backgrounds/game_backgrounds.h"
#include "models/disco_ball/disco_ball.h"
#include "models/game/game_model.h"
#include "models/game_field/game_field_model.h"
#include "plinthos/view_manager.h"
#include "views/game_overlay/goal_item.h"
#include "views/pause/pause_popup_payload.h"

namespace Corvantis::Tessary {
namespace {

/// World units from the canvas back to the stash row, which leaves the items in it above the heap.
constexpr float StashAbsoluteDistance = 76;
constexpr float LatestSecondThreshold = 4;

} // namespace

// Stores references and nothing more, so whatever is passed in must outlive this object.
// Subscribing is left to Initialize.
GameOverlayViewModel::GameOverlayViewModel(IGameFieldModel& field, IGameModel& game, ILocalizationModel& localization,
                                           IWarningsConfigModel& warnings, IApplicationService& application,
                                           IAudioService& audio, ICameraModel& camera,
                                           ITransitionLoadingService& transition, IDiscoBallService& discoBallService,
                                           IDiscoBallModel& discoBall, IGameBackgroundService& backgrounds)
    : _field(field), _game(game), _localization(localization), _warnings(warnings), _application(application),
      _audio(audio), _camera(camera), _transition(transition), _discoBallService(discoBallService),
      _discoBall(discoBall), _backgrounds(backgrounds) {}

void GameOverlayViewModel::Initialize() {
    const WarningConfig& space = _warnings->GetConfigFor(WarningType::Space);
    // Set before the stash count is bound, because OnStashItemsCountChanged compares against it.
    _stashThreshold = space.Enabled ? static_cast<int>(space.Threshold) : 0;

    _field.CurrentLevel().Bind(this, &GameOverlayViewModel::OnLevelChanged);
    _field.LeftTimeInSec().Bind(this, &GameOverlayViewModel::OnTimeChanged);
    _field.StashItemsCount().Bind(this, &GameOverlayViewModel::OnStashItemsCountChanged);
    _field.TimeFrozen().Bind(this, &GameOverlayViewModel::OnTimeFrozenChanged);
    _camera.Camera().Bind(this, &GameOverlayViewModel::OnCameraChanged);
    _application.OnApplicationFocus.Add(this, &GameOverlayViewModel::OnFocusChanged);

    _field.GoalCollected.Add(this, [this] { GoalCollected(); });
    _field.AllGoalsCompleted.Add(this, [this] { AllGoalsCompleted(); });
    // One of two sources of LoseGame; the other is the clock reaching zero in OnTimeChanged.
    _field.StashLimitReached.Add(this, [this] { LoseGame(); });
    _field.ContinueAfterLose.Add(this, [this] { ContinueGame(); });
}

void GameOverlayViewModel::OnOpenedInternal() {
    const size_t goalCount = _field.GoalItems().size();
    // Each counter receives an index rather than the goal itself and looks the goal up in the
    // field when it is constructed.
    for (size_t index = 0; index < goalCount; ++index)
        CreateSubView(ViewNames::GoalItem, *_references.GoalItemsContainer, std::make_shared<GoalItemPayload>(index));
}

void GameOverlayViewModel::OnDestroyInternal() {
    _discoBallService.ResetProgression();
}

Helmsa::IBindable<bool> GameOverlayViewModel::TimeFrozen() const {
    return _field.TimeFrozen();
}

Helmsa::IBindable<bool> GameOverlayViewModel::NeedChangePosition() const {
    return _game.BannerAvailable();
}

Helmsa::IBindable<const GameBackgroundItem*> GameOverlayViewModel::SelectedBackgroundItem() const {
    return _backgrounds.SelectedBackgroundItem();
}

std::string GameOverlayViewModel::DiscoBallCooldownText() const {
    return _localization.GetLocalizedString("COOLDOWN");
}

std::string GameOverlayViewModel::DiscoBallLockText() const {
    return _localization.Format("DISCO_BALL_LOCK", _discoBall.UnlockLevel());
}

void GameOverlayViewModel::TryCreateDiscoBall() {
    _discoBallService.TryCreateDiscoBall();
}

void GameOverlayViewModel::Pause(OpenType openType) {
    if (_field.IsPlaying().Value())
        OpenView(LayerNames::PopupLayer, ViewNames::PausePopup,
                 std::make_shared<PausePopupPayload>(ViewNames::GameOverlay, openType));
}

void GameOverlayViewModel::LoadingCompleted() {
    _transition.CompleteLoading();
}

void GameOverlayViewModel::ShowPregameAnimations() {
    Helmsa::ControllablePromise<> done;
    // Stored before the event is raised, so that a handler which signals at once still completes
    // the promise that waiters will see.
    _pregameAnimations = done;
    PregameStarted([done]() mutable { done.TrySuccess(); });
}

Helmsa::Promise<> GameOverlayViewModel::WaitEndShowPregameAnimations() {
    // If no entrance was ever started there is nothing to wait for, and the caller goes on at
    // once.
    if (_pregameAnimations)
        co_await _pregameAnimations;
}

void GameOverlayViewModel::OnLevelChanged(std::optional<int> level) {
    _levelText.SetValue(level ? _localization.Format("CURRENT_LEVEL", *level) : "");
}

// Compares the new time with the last one, so a rise from 30 to 45 plays the clock's animation
// while the ordinary countdown does not.
void GameOverlayViewModel::OnTimeChanged(std::optional<float> seconds) {
    if (seconds && _previousTime && *seconds > *_previousTime)
        PlayClockAnimation();
    if (seconds && *seconds <= 0)
        LoseGame();
    // Must follow the comparison above; stored any earlier, it would equal the new time and hide
    // every gain.
    _previousTime = seconds.value_or(-1);
    _leftTime.SetValue(seconds.value_or(0));

    // Remembers which side of the threshold the clock was on, so the warning sounds on crossing it
    // and not on every tick. Going from 4.1 to 3.9 plays it, 3.8 stays silent, and a gain back to
    // 10 arms it again.
    const bool wasUnder = std::exchange(_isUnderLatestSeconds, seconds && *seconds < LatestSecondThreshold);
    if (_isUnderLatestSeconds && !wasUnder)
        _audio.PlayFX(AudioClipKeys::TimeWarning);
}

void GameOverlayViewModel::OnStashItemsCountChanged(int count) {
    // If the stash had 7 slots and the threshold were 2, the warning would show from 5 items on.
    // Three same items hold it back however full the stash is. This is judged when the count
    // changes, not when the contents alone do.
    _warningShown.SetValue(StashSize - count <= _stashThreshold && !_field.ThreeSameItemsInStash());
}

void GameOverlayViewModel::OnTimeFrozenChanged(bool isFrozen) {
    if (isFrozen)
        PlayClockFreezeAnimation();
}

void GameOverlayViewModel::OnCameraChanged() {
    const Engine::Handle<Engine::Camera> camera = _camera.Camera().Value();
    const float canvasHeight = Layer().Container().Size().y;
    // An orthographic size is half the visible height, hence the doubling. A canvas 2160 high and
    // a size of 15 give 72 canvas units per world unit, and so a distance of 76 * 72 = 5472.
    // Without a camera the distance is 0.
    const float unitsPerWorldUnit = camera ? canvasHeight / (2 * camera->OrthographicSize()) : 0;
    _stashFromCameraDistance.SetValue(StashAbsoluteDistance * unitsPerWorldUnit);
}

void GameOverlayViewModel::OnFocusChanged(bool hasFocus, float) {
    // Losing focus pauses the level unless a tutorial holds the time or a popup is already open.
    // Pause then adds its own check that the level is being played.
    if (!hasFocus && !_field.TimeFrozenForTutorial().Value() && !ViewManager().GetView(LayerNames::PopupLayer))
        Pause(OpenType::Auto);
}

} // namespace Corvantis::Tessary

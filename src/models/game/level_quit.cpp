// The way from a level, running or over, back to the main screen.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/store_events.h"
#include "core/camera/camera_service.h"
#include "core/ui/transition_loading.h"
#include "core/view_management/view_names.h"
#include "models/ads/ads.h"
#include "models/game/level_steps.h"
#include "models/level_analytics/level_action_analytics.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/race/race_service.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Runs the whole way out as one sequence in which each window, ad and screen is awaited before the
// next.
class LevelQuit final : public ILevelQuit, public Helmsa::Owner {
public:
    LevelQuit(ILevelEnd& end, ILevelActionAnalyticsHelper& levelActions, IAdService& adService,
              IStoreService& storeService, IAnalyticsService& analyticsService, IProceduralAnimationService& animations,
              IRaceService& raceService, ICameraService& cameraService, ITransitionLoadingService& transition,
              Plinthos::IViewManager& viewManager)
        : _end(end), _levelActions(levelActions), _adService(adService), _storeService(storeService),
          _analyticsService(analyticsService), _animations(animations), _raceService(raceService),
          _cameraService(cameraService), _transition(transition), _viewManager(viewManager) {}

    Promise<> Run() override {
        // Comes before `EndGame`, which sets the banner's availability from what is on screen at
        // that time.
        _adService.HideBanner();
        // A level that has been ended already, as after a win, skips this block, so it is neither
        // reported as left nor cleaned up twice.
        if (_end.IsLevelRunning()) {
            // The time has to be read before `EndGame`, after which it would be 0.
            _levelActions.ExitLevel(_end.GetGameTime());
            _end.EndGame();
        }
        SwitchAnimationsTo(StateType::Main);

        // No value means that no store window is due, and the way goes straight on to the ad. If
        // there is one, the ad waits until it has been closed.
        if (const auto window = _storeService.CanOpenStoreByLevel())
            co_await ShowStoreWindow(*window);
        co_await _adService.ShowInterstitialAfterExit();

        // Opening the next screen loads its assets, and lifts the transition when they are there.
        co_await _transition.StartLoading();
        // The game layer is closed only after the transition has started, so the field does not
        // vanish in plain view.
        co_await _viewManager.Close(LayerNames::GameLayer);
        // The state is read here, after the store window and the ad, so a race that finished
        // during them still leads to its window. That window then takes the place of the main
        // screen, and the animations leave the `Main` state set above.
        if (_raceService.State().Value() == RaceState::Finished) {
            SwitchAnimationsTo(StateType::Race);
            _cameraService.CreateTemporalCameraIfNeeded();
            co_await _viewManager.Open(LayerNames::ScreenLayer, ViewNames::RaceWindow);
        } else {
            co_await _viewManager.Open(LayerNames::ScreenLayer, ViewNames::MainScreen);
        }
    }

private:
    void SwitchAnimationsTo(StateType state) {
        // Stops what is playing before the global state changes.
        _animations.StopAnimation();
        _animations.SetAnimationsGlobalState(state);
    }

    Promise<> ShowStoreWindow(DueStoreWindow window) {
        _analyticsService.FireEvent(Events::InAppPurchaseOfferShown());
        _adService.HideBanner();
        // The callback holds a copy that shares its state with this promise, so completing the
        // copy ends the wait below. Opening the window is awaited separately and does not mean
        // that it has been closed; until the callback is called, the quit goes no further.
        const Helmsa::ControllablePromise<> closed;
        co_await _viewManager.Open(
            LayerNames::PopupLayer, window.ViewName,
            std::make_shared<StoreWindowPayload>(window.PaywallId, "game", [closed] { closed.TrySuccess(); }));
        co_await closed;
    }

    ILevelEnd& _end;
    ILevelActionAnalyticsHelper& _levelActions;
    IAdService& _adService;
    IStoreService& _storeService;
    IAnalyticsService& _analyticsService;
    IProceduralAnimationService& _animations;
    IRaceService& _raceService;
    ICameraService& _cameraService;
    ITransitionLoadingService& _transition;
    Plinthos::IViewManager& _viewManager;
};

} // namespace

void InstallLevelQuit(Plinthos::Installer& installer) {
    installer.FastBind<LevelQuit, ILevelQuit>();
}

} // namespace Corvantis::Tessary

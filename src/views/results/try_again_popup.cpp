// After a level is given up: play it again for a life, or go back to the glade.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "models/ads/ads.h"
#include "models/game/game_service.h"
#include "models/game/level_forfeit.h"
#include "models/race/race_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/lives/out_of_lives_popup.h"

namespace Corvantis::Tessary {
namespace {

class TryAgainPopupViewModel final : public Plinthos::ViewModel {
public:
    TryAgainPopupViewModel(IGameService& game, ILevelForfeit& forfeit, IRaceService& race, IAdService& ads,
                           IAnalyticsService& analytics)
        : _game(game), _forfeit(forfeit), _race(race), _ads(ads), _analytics(analytics) {}

    // The banner is hidden just when the race panel is going to be shown; without a running race
    // it is left as it was.
    void TryShowRaceStatus(Engine::Node& container) {
        if (_race.State().Value() != RaceState::InProcess)
            return;
        _ads.HideBanner();
        CreateSubView(ViewNames::RaceStatusPopup, container);
    }

    // Both buttons share _leaving, so while a restart or a quit is under way further presses on
    // either one are ignored.
    void OnTryAgainClicked() {
        if (!_leaving.IsPending())
            _leaving = Restart();
    }

    void OnCloseClicked() {
        if (_leaving.IsPending())
            return;
        // Leaving for good settles the give-up, so it is counted before the game is quit.
        IncreaseEventsOnce();
        _leaving = _game.QuitGame();
    }

private:
    Helmsa::Promise<> Restart() {
        if (co_await _game.StartGameOnCurrentLevel(true)) {
            // Counted after the level has really started. If the start is refused, the player has
            // not left yet, and the count waits for the answer given in the next popup.
            IncreaseEventsOnce();
            _ads.ShowBanner();
            co_return;
        }
        // That popup replaces this one, and its callbacks keep this view model for the answer.
        _analytics.FireEvent(Events::LivesGetMoreTryAgainPressed());
        // The callbacks hold this shared pointer, not a bare this. They call the ordinary click
        // handlers, so an answer from that popup passes the same _leaving check as a press here.
        const auto self = Cast<TryAgainPopupViewModel>(shared_from_this());
        co_await OpenView(LayerNames::PopupLayer, ViewNames::OutOfLivesPopup,
                          std::make_shared<OutOfLivesPopupPayload>(
                              OutOfLivesPopupKeys::HeaderMain, "game", [self] { self->OnTryAgainClicked(); },
                              [self] { self->OnCloseClicked(); }));
    }

    void IncreaseEventsOnce() {
        // std::exchange returns the old value: false the first time, so the events are increased,
        // and true from then on. A player may reach this by restart or by close, even after a
        // detour through the lives popup, and still be counted once.
        if (!std::exchange(_areEventsIncreased, true))
            _forfeit.IncreaseEvents();
    }

    IGameService& _game;
    ILevelForfeit& _forfeit;
    IRaceService& _race;
    IAdService& _ads;
    IAnalyticsService& _analytics;
    // The restart or quit in progress; it is the lock for both buttons.
    Helmsa::Promise<> _leaving;
    bool _areEventsIncreased = false;
};

class TryAgainPopupView final : public Plinthos::ViewBehaviour<TryAgainPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_restart->Clicked, &TryAgainPopupViewModel::OnTryAgainClicked);
        SmartBind(_close->Clicked, &TryAgainPopupViewModel::OnCloseClicked);
        Model().TryShowRaceStatus(_window);
    }

    Engine::Ref<Engine::Button> _restart{this, "restart"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Node> _window{this, "window"};
};

} // namespace

void InstallTryAgainPopup(Plinthos::Installer& installer) {
    installer.InstallView<TryAgainPopupView>(ViewNames::TryAgainPopup);
}

} // namespace Corvantis::Tessary

// The race on the main screen: its button, and what it opens there by itself.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/race_events.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/race/race_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/contests/contest_flow.h"
#include "views/contests/contest_widgets.h"

namespace Corvantis::Tessary {
namespace {

using enum RaceState;

// Gives the view its race and decides where a tap leads. Nothing about the race is stored here.
class RaceIndicatorViewModel final : public Plinthos::ViewModel {
public:
    RaceIndicatorViewModel(IRaceService& race, IContestFlow& flow, ILevelModel& levels, IAnalyticsService& analytics)
        : _race(race), _flow(flow), _levels(levels), _analytics(analytics) {}

    const IRaceService& Race() const { return _race; }

    void OnClick() {
        _analytics.FireEvent(Events::RaceIconPressed(_levels.CurrentLevelNumber()));
        // The state is read at the tap. Closed and Available have no race to look at, so they lead
        // to the info popup, while a running or finished race opens its window.
        if (const RaceState state = _race.State().Value(); state == Closed || state == Available)
            OpenView(LayerNames::PopupLayer, ViewNames::RaceInfoPopup);
        else
            _flow.OpenScreen(StateType::Race, ViewNames::RaceWindow);
    }

private:
    IRaceService& _race;
    IContestFlow& _flow;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
};

// Follows the race state for as long as it is bound, with one look for each of the four states.
class RaceIndicatorView final : public Plinthos::ViewBehaviour<RaceIndicatorViewModel> {
    void OnViewModelSet() override {
        _indicator->SetTimer(Model().Race().TimeLeft());
        SmartBind(_indicator->Clicked(), &RaceIndicatorViewModel::OnClick);
        SmartBind(Model().Race().State(), &RaceIndicatorView::OnStateChanged);
    }

    void OnStateChanged(RaceState state) {
        const IRaceService& race = Model().Race();
        // The indicator gets the name of the enum value as text, so renaming a RaceState value
        // also changes what it is given.
        _indicator->SetState(Helmsa::NameOf(state));
        switch (state) {
        case Closed: return _indicator->SetCaption("RACE_STATE_NOT_AVAILABLE", ToTexts(race.OpenLevel()));
        case Available: return _indicator->SetCaption("RACE_STATE_AVAILABLE");
        // Relies on there being a player whenever a race is in process. The place is read when the
        // state changes, and a change of place alone does not come through here.
        case InProcess: return _indicator->SetPlace(race.Player()->Place());
        case Finished: return _indicator->SetCaption("RACE_STATE_FINISHED");
        }
    }

    Engine::Ref<ContestIndicator> _indicator{this, "indicator"};
};

// Opens at most one thing in each run: the invitation, the race window or, for a closed race,
// nothing.
class RaceLobbyStep final : public ILobbyStep {
public:
    RaceLobbyStep(IRaceService& race, IContestFlow& flow, IProceduralAnimationService& flyOuts,
                  Plinthos::IViewManager& views)
        : _race(race), _flow(flow), _flyOuts(flyOuts), _views(views) {}

    LobbyStep Step() const override { return LobbyStep::Race; }

    Helmsa::Promise<> Run() override {
        const RaceState state = _race.State().Value();
        // Two independent reasons to invite. The forced one is set by "try again" in the race
        // window, so the invitation can come back even if ShowRaceInfoFromLobby says no.
        if (state == Available && (_race.ShowRaceInfoFromLobby() || _race.NeedForceOpenInfo())) {
            // Cleared before the popup opens, so one request forces one invitation. Postponing
            // next to it marks this showing as used, whatever the player answers.
            _race.SetForceOpenInfo(false);
            _race.PostponeOpenRaceFromLobby();
            _flyOuts.StopAnimation();
            co_await _views.OpenAndWait(LayerNames::PopupLayer, ViewNames::RaceInfoPopup);
        } else if (state == Finished || (state == InProcess && _race.ShowRaceMainFromLobby())) {
            // A finished race needs no further condition, because its result still has to be
            // settled in the window. A running one is shown only when the service asks for it.
            co_await _flow.OpenScreen(StateType::Race, ViewNames::RaceWindow);
        }
    }

private:
    IRaceService& _race;
    IContestFlow& _flow;
    IProceduralAnimationService& _flyOuts;
    Plinthos::IViewManager& _views;
};

} // namespace

void InstallRaceIndicator(Plinthos::Installer& installer) {
    installer.InstallView<RaceIndicatorView>();
    installer.FastBind<RaceLobbyStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary

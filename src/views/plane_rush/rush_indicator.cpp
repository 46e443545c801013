// The rush on the main screen: its button, into which new tickets fly, and what it opens there by itself.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/plane_rush_events.h"
#include "core/application/work_priority_queue.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/plane_rush/plane_rush_service.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/contests/contest_flow.h"
#include "views/contests/contest_widgets.h"

namespace Corvantis::Tessary {
namespace {

using enum PlaneRushStateType;

constexpr double DelayBeforeTickets = 0.2;

class PlaneRushIndicatorViewModel final : public Plinthos::ViewModel {
public:
    PlaneRushIndicatorViewModel(IPlaneRushService& rush, IContestFlow& flow, IProceduralAnimationService& flyOuts,
                                IWorkPriorityQueue& queue, ILevelModel& levels, IAnalyticsService& analytics)
        : _rush(rush), _flow(flow), _flyOuts(flyOuts), _queue(queue), _levels(levels), _analytics(analytics) {}

    const IPlaneRushService& Rush() const { return _rush; }

    void OnClick() {
        _analytics.FireEvent(Events::RushIconPressed(_levels.CurrentLevelNumber()));
        // A running or finished rush has standings to show, so the tap opens its own screen.
        // Otherwise the info popup opens, also for a rush closed by the player's level, where the
        // popup shows the level that opens it. A rush closed for another reason ignores the tap,
        // though the press is still reported.
        if (const PlaneRushStateType state = _rush.StateType().Value(); state == InProcess || state == Finished)
            _flow.OpenScreen(StateType::PlaneRush, ViewNames::RushWindow);
        else if (state != Closed || _rush.IsClosedByLevel())
            OpenView(LayerNames::PopupLayer, ViewNames::RushInfoPopup);
    }

private:
    // Finds the tickets won since they were last shown. With a score of 12 and a previous score of
    // 8, four tickets fly. Outside a running rush, or with nothing gained, nothing is queued.
    void Initialize() override {
        if (_rush.StateType().Value() != InProcess)
            return;
        Contestant& player = *_rush.PlayerPlane();
        const int won = player.Score() - player.PreviousScore();
        if (won <= 0)
            return;
        // Must come after the difference is taken, as it changes the score that the difference is
        // measured from. It is done before the flight and not after it, so the gain counts as
        // shown even if the animation never gets its turn.
        player.UpdatePreviousScore();
        // The queue may run this after the main screen is gone. The shared pointer in the capture
        // keeps the view model alive for as long as the queue holds the action; the bare this
        // would not.
        _queue.AddAction([this, keptAlive = shared_from_this(), won] { return FlyTickets(won); },
                         Priorities::RushIndicator);
    }

    // The count is taken by value because the coroutine still needs it after the delay.
    Helmsa::Promise<> FlyTickets(int count) {
        co_await Delay(DelayBeforeTickets);
        co_await _flyOuts.ScheduleAndPlayAnimation({.Rewards = {{ProceduralIds::PlaneRush, static_cast<float>(count)}},
                                                    .Container = ContainerType::PlaneRush});
    }

    IPlaneRushService& _rush;
    IContestFlow& _flow;
    IProceduralAnimationService& _flyOuts;
    IWorkPriorityQueue& _queue;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
};

class PlaneRushIndicatorView final : public Plinthos::ViewBehaviour<PlaneRushIndicatorViewModel> {
    void OnViewModelSet() override {
        _indicator->SetTimer(Model().Rush().TimeLeft());
        SmartBind(_indicator->Clicked(), &PlaneRushIndicatorViewModel::OnClick);
        SmartBind(Model().Rush().StateType(), &PlaneRushIndicatorView::OnStateChanged);
    }

    // SetState picks the look by the name of the state, and the switch then fills in the caption.
    // ReadyToStart sets none, so the caption stays as it was.
    void OnStateChanged(PlaneRushStateType state) {
        const IPlaneRushService& rush = Model().Rush();
        _indicator->SetState(Helmsa::NameOf(state));
        switch (state) {
        case Closed:
            // The pause hides it for as long as this main screen lasts.
            if (!rush.IsClosedByLevel())
                return SetActive(false);
            return _indicator->SetCaption("PLANE_RUSH_STATE_NOT_AVAILABLE", ToTexts(rush.OpenLevel()));
        case Available: return _indicator->SetCaption("START");
        case ReadyToStart: return;
        // Relies on a running rush having a player; the pointer is not checked.
        case InProcess: return _indicator->SetPlace(rush.PlayerPlane()->Place());
        case Finished: return _indicator->SetCaption("OPEN");
        }
    }

    Engine::Ref<ContestIndicator> _indicator{this, "indicator"};
};

class PlaneRushLobbyStep final : public ILobbyStep {
public:
    PlaneRushLobbyStep(IPlaneRushService& rush, IContestFlow& flow, IProceduralAnimationService& flyOuts,
                       Plinthos::IViewManager& views)
        : _rush(rush), _flow(flow), _flyOuts(flyOuts), _views(views) {}

    LobbyStep Step() const override { return LobbyStep::PlaneRush; }

    // Opens at most one thing per run, and the step ends only when what it awaits has ended. An
    // available rush shows its invitation if that is due. A finished one, or a running one that
    // asks for it, opens the rush screen. In every other case the step ends at once.
    Helmsa::Promise<> Run() override {
        const PlaneRushStateType state = _rush.StateType().Value();
        if (state == Available && _rush.ShowRushInfoFromLobby()) {
            _flyOuts.StopAnimation();
            // The next showing is scheduled before the popup opens, so an invitation that is cut
            // short still counts as shown.
            _rush.ScheduleNextOpenInfoFromLobby();
            co_await _views.OpenAndWait(LayerNames::PopupLayer, ViewNames::RushInfoPopup);
        } else if (state == Finished || (state == InProcess && _rush.NeedForceOpen())) {
            // Cleared before the screen opens, so one request opens it once. A finished rush does
            // not depend on this flag and opens the screen at every run for as long as it stays
            // finished.
            _rush.SetForceOpen(false);
            co_await _flow.OpenScreen(StateType::PlaneRush, ViewNames::RushWindow);
        }
    }

private:
    IPlaneRushService& _rush;
    IContestFlow& _flow;
    IProceduralAnimationService& _flyOuts;
    Plinthos::IViewManager& _views;
};

} // namespace

void InstallRushIndicator(Plinthos::Installer& installer) {
    // Installed without a view name, unlike the popups, because it sits on the main screen and is
    // not opened by name.
    installer.InstallView<PlaneRushIndicatorView>();
    installer.FastBind<PlaneRushLobbyStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary

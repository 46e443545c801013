// The invitation to a rush, its rules, and the panels that a level's result shows while it runs.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/plane_rush_events.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "models/levels/levels.h"
#include "models/plane_rush/plane_rush_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/contests/contest_flow.h"
#include "views/plane_rush/streak_bar.h"

namespace Corvantis::Tessary {
namespace {

using enum PlaneRushStateType;

// The key under which CountGuideShowing keeps track of how often the rules were shown from the
// invitation.
constexpr const char* HowItWorksStorageKey = "RushHowItWorks";

/// A popup that leads on to another, and ends when that one does. The rules step out of sight; the invitation stays
/// under them.
class HandingOverViewModel : public Plinthos::ViewModel {
public:
    Helmsa::IBindable<bool> Shown() const { return _shown; }

protected:
    // The end of the child destroys this view model too, so a chain of popups folds up from its
    // last link: when the play popup ends, the rules end, and then the invitation beneath them.
    // Hiding only lowers Shown, which the view turns into its active state. The view model has to
    // live on to hear about the child's end.
    void HandOverTo(const char* viewName, bool isHidden) {
        CreateSubView(viewName)->Destroyed.Add(this, [this](ViewModel&) { Destroy(); });
        if (isHidden)
            _shown.SetValue(false);
    }

private:
    Helmsa::Mutable<bool> _shown{true};
};

class PlaneRushInfoViewModel final : public HandingOverViewModel {
public:
    PlaneRushInfoViewModel(IPlaneRushService& rush, IContestFlow& flow, ILevelModel& levels,
                           IAnalyticsService& analytics)
        : _rush(rush), _flow(flow), _levels(levels), _analytics(analytics) {}

    const IPlaneRushService& Rush() const { return _rush; }

    // A rush closed by level can only be dismissed. Otherwise the rush is prepared, and the state
    // from before decides what follows. From Available, the rules open on top if the guide is due,
    // and if not the popup closes. From ReadyToStart it closes. From any other state it stays
    // open.
    void Continue() {
        _analytics.FireEvent(Events::RusInfoWindowContinueClicked(_levels.CurrentLevelNumber()));
        // OnClickClose reports the closing as well, so this path fires both the continue and the
        // close event.
        if (_rush.IsClosedByLevel())
            return OnClickClose();
        // Read before PrepareNewRush, which may move the rush on to another state.
        const PlaneRushStateType before = _rush.StateType().Value();
        _rush.PrepareNewRush();
        // The order of the conditions matters: CountGuideShowing is called only for a rush that
        // was Available, so no showing is counted in other states.
        if (before == Available && _flow.CountGuideShowing(HowItWorksStorageKey))
            HandOverTo(ViewNames::RushHowItWorksPopup, false);
        else if (before == Available || before == ReadyToStart)
            OnClickClose();
    }

    void OnClickClose() {
        _analytics.FireEvent(Events::RushInfoWindowClosed(_levels.CurrentLevelNumber()));
        Close();
    }

private:
    void Initialize() override { _analytics.FireEvent(Events::RushInfoWindowOpened(_levels.CurrentLevelNumber())); }

    IPlaneRushService& _rush;
    IContestFlow& _flow;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
};

class PlaneRushInfoView final : public Plinthos::ViewBehaviour<PlaneRushInfoViewModel> {
    void OnViewModelSet() override {
        // Replaces the text only for a rush closed by level, to name the level that opens it. In
        // other cases the label keeps the text it has.
        if (Model().Rush().IsClosedByLevel())
            _description->SetKey("PLANE_RUSH_INFO_CLOSED_DESCRIPTION", ToTexts(Model().Rush().OpenLevel()));
        SmartBind(Model().Shown(), [this](bool isShown) { SetActive(isShown); });
        SmartBind(_start->Clicked, &PlaneRushInfoViewModel::Continue);
        SmartBind(_close->Clicked, &PlaneRushInfoViewModel::OnClickClose);
    }

    Engine::Ref<Engine::Label> _description{this, "description"};
    Engine::Ref<Engine::Button> _start{this, "start"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

class PlaneRushHowItWorksViewModel final : public HandingOverViewModel {
public:
    PlaneRushHowItWorksViewModel(IPlaneRushService& rush, IAnalyticsService& analytics)
        : _rush(rush), _analytics(analytics) {}

    // After the invitation, a rush that is ready leads on to the play popup while the rules step
    // out of sight. When the rules were opened from the rush screen during a rush, they simply
    // close.
    void OnClickClose() {
        _analytics.FireEvent(Events::RushHowItWorkButtonClicked());
        if (_rush.StateType().Value() == ReadyToStart)
            HandOverTo(ViewNames::PlayStartPopup, true);
        else
            Close();
    }

private:
    void Initialize() override { _analytics.FireEvent(Events::RushHowItWorkOpened()); }

    IPlaneRushService& _rush;
    IAnalyticsService& _analytics;
};

class PlaneRushHowItWorksView final : public Plinthos::ViewBehaviour<PlaneRushHowItWorksViewModel> {
    void OnViewModelSet() override {
        SmartBind(Model().Shown(), [this](bool isShown) { SetActive(isShown); });
        SmartBind(_ok->Clicked, &PlaneRushHowItWorksViewModel::OnClickClose);
    }

    Engine::Ref<Engine::Button> _ok{this, "ok"};
};

// Serves two views. The streak panel reads the numbers and then moves the previous streak on,
// while the miss-out panel only reads.
class PlaneRushStreakViewModel final : public Plinthos::ViewModel {
public:
    explicit PlaneRushStreakViewModel(IPlaneRushService& rush) : _rush(rush) {}

    const IPlaneRushService& Rush() const { return _rush; }
    void IncreaseStreak() { _rush.IncreasePreviousStreak(); }

private:
    IPlaneRushService& _rush;
};

class PlaneRushStreakView final : public Plinthos::ViewBehaviour<PlaneRushStreakViewModel> {
    void OnViewModelSet() override {
        const IPlaneRushService& rush = Model().Rush();
        // The bar must get the previous streak before IncreaseStreak changes it. With a streak of
        // 3 after one of 2, it receives 3 and 2 and can show the step; in the other order the
        // difference would be lost.
        _streak->Init(rush.Multipliers(), rush.WinStreak(), rush.PreviousWinStreak());
        Model().IncreaseStreak();
    }

    Engine::Ref<StreakBar> _streak{this, "streak"};
};

class PlaneRushMissOutView final : public Plinthos::ViewBehaviour<PlaneRushStreakViewModel> {
    // A streak stored below zero counts as none.
    void OnViewModelSet() override {
        const std::vector<int>& multipliers = Model().Rush().Multipliers();
        // Has to come before the clamp: with no multipliers the upper bound would be -1, below the
        // lower bound of 0, which std::clamp does not allow.
        if (multipliers.empty())
            return _multiplier->SetText("x0");
        const int last = static_cast<int>(multipliers.size()) - 1;
        // The streak is the index into the multipliers, held within the list. With multipliers 1,
        // 2 and 5, a streak of 1 shows x2, streaks of 2 and 7 both show x5, and -1 shows x1.
        _multiplier->SetText(Format("x{0}", multipliers[std::clamp(Model().Rush().WinStreak(), 0, last)]));
    }

    Engine::Ref<Engine::Label> _multiplier{this, "multiplier"};
};

} // namespace

void InstallRushPopups(Plinthos::Installer& installer) {
    installer.InstallView<PlaneRushInfoView>(ViewNames::RushInfoPopup);
    installer.InstallView<PlaneRushHowItWorksView>(ViewNames::RushHowItWorksPopup);
    installer.InstallView<PlaneRushStreakView>(ViewNames::RushStreakView);
    installer.InstallView<PlaneRushMissOutView>(ViewNames::PlaneRushMissOutPopup);
}

} // namespace Corvantis::Tessary

// The invitation to a race, its rules, and the panels that other popups show while it runs.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/race_events.h"
#include "core/application/work_priority_queue.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "models/levels/levels.h"
#include "models/race/race_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/contests/contest_flow.h"
#include "views/contests/contest_widgets.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// The key under which the flow counts how often the rules have been shown before a race.
constexpr const char* HowItWorksStorageKey = "RaceHowItWorks";

/// Without one, the rules only close.
struct RaceHowItWorksPayload : Plinthos::IPayload {
    explicit RaceHowItWorksPayload(std::function<void()> startNewRace) : StartNewRace(std::move(startNewRace)) {}

    std::function<void()> StartNewRace;
};

// One popup for two situations: it starts a race when one is available, and otherwise only tells
// when races open.
class RaceInfoViewModel final : public Plinthos::ViewModel {
public:
    RaceInfoViewModel(IRaceService& race, IContestFlow& flow, IWorkPriorityQueue& queue, ILevelModel& levels,
                      IAnalyticsService& analytics)
        : _race(race), _flow(flow), _queue(queue), _levels(levels), _analytics(analytics) {}

    const IRaceService& Race() const { return _race; }
    bool IsAvailable() const { return _race.State().Value() == RaceState::Available; }

    void Click() {
        // Sent before the state is looked at, so a tap on the "continue" text is reported as a
        // start click too, followed by the closing event from ClickClose.
        _analytics.FireEvent(Events::RaceInfoPopupStartClick(_levels.CurrentLevelNumber()));
        if (!IsAvailable())
            return ClickClose();
        // A false answer means that the guide need not be shown, and the race starts at once.
        // Otherwise the start is handed to the rules popup and happens when the player confirms
        // there.
        if (!_flow.CountGuideShowing(HowItWorksStorageKey))
            return StartRace();
        // A sub-view ends with its parent, so the callback can hold on to this.
        CreateSubView(ViewNames::RaceHowItWorksPopup, std::make_shared<RaceHowItWorksPayload>([this] { StartRace(); }));
    }

    void ClickClose() {
        _analytics.FireEvent(Events::RaceInfoPopupClosed(_levels.CurrentLevelNumber()));
        Close();
    }

private:
    void Initialize() override { _analytics.FireEvent(Events::RaceInfoPopupOpen(_levels.CurrentLevelNumber())); }

    void StartRace() {
        // Must come before the window opens, because RaceViewModel takes the player in its
        // constructor and throws if there is none.
        _race.StartNewRace();
        // Drops what was still queued, so that it does not get in the way of the race screen.
        _queue.Clear();
        _flow.OpenScreen(StateType::Race, ViewNames::RaceWindow);
    }

    IRaceService& _race;
    IContestFlow& _flow;
    IWorkPriorityQueue& _queue;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
};

class RaceInfoView final : public Plinthos::ViewBehaviour<RaceInfoViewModel> {
    void OnViewModelSet() override {
        const IRaceService& race = Model().Race();
        if (Model().IsAvailable()) {
            _description->SetKey("RACE_INFO_AVAILABLE_DESCRIPTION", ToTexts(race.TargetLevelCount()));
            _buttonText->SetKey("RACE_INFO_START");
        } else {
            _description->SetKey("RACE_INFO_CLOSED_DESCRIPTION", ToTexts(race.OpenLevel()));
            _buttonText->SetKey("RACE_INFO_CONTINUE");
        }
        _time->Init(race.TimeLeft());
        // An empty optional compares as less than 0, so the timer is hidden both when there is no
        // time limit to show and when the time has run out.
        SmartBind(race.TimeLeft(), [this](std::optional<Ticks> left) { _timer->SetActive(left > 0); });
        SmartBind(_start->Clicked, &RaceInfoViewModel::Click);
        SmartBind(_close->Clicked, &RaceInfoViewModel::ClickClose);
    }

    Engine::Ref<Engine::Label> _description{this, "description"};
    Engine::Ref<Engine::Label> _buttonText{this, "buttonText"};
    Engine::Ref<Engine::Node> _timer{this, "timer"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _time{this, "time"};
    Engine::Ref<Engine::Button> _start{this, "start"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

// Serves two callers. The info popup passes a callback that starts the race, while the race window
// passes no payload and only wants the rules read.
class RaceHowItWorksViewModel final : public Plinthos::ViewModel {
public:
    RaceHowItWorksViewModel(Plinthos::OptionalPayload<RaceHowItWorksPayload> payload, IAnalyticsService& analytics)
        : _startNewRace(payload ? payload->StartNewRace : nullptr), _analytics(analytics) {}

    void OpenRace() {
        _analytics.FireEvent(Events::RaceHowItWorkClick());
        // The rules close before the callback runs, because that callback goes on to open another
        // screen.
        Close();
        if (_startNewRace)
            _startNewRace();
    }

private:
    void Initialize() override { _analytics.FireEvent(Events::RaceHowItWorkOpen()); }

    std::function<void()> _startNewRace;
    IAnalyticsService& _analytics;
};

class RaceHowItWorksView final : public Plinthos::ViewBehaviour<RaceHowItWorksViewModel> {
    void OnViewModelSet() override { SmartBind(_ok->Clicked, &RaceHowItWorksViewModel::OpenRace); }

    Engine::Ref<Engine::Button> _ok{this, "ok"};
};

// Supplies the race standings as a list for display and changes nothing in the race.
class RaceStatusSubViewModel final : public Plinthos::ViewModel {
public:
    explicit RaceStatusSubViewModel(IRaceService& race) : _race(race) {}

    int TargetLevelCount() const { return _race.TargetLevelCount(); }

    /// As on the river, the leader is furthest to the right. Without a race running there is nobody on it.
    std::vector<ContestantPtr> BoatsFromLastToFirst() const {
        // A list of its own, so that adding the player and sorting leave the race's list of
        // enemies alone.
        std::vector<ContestantPtr> boats = _race.Enemies();
        if (ContestantPtr player = _race.Player())
            boats.push_back(std::move(player));
        // Sorts by falling place, so places 2, 1, 3 come out as 3, 2, 1. The sort is stable and
        // the player was added last, so on a tie the player stands after the enemies.
        std::ranges::stable_sort(boats, std::greater{}, &Contestant::Place);
        return boats;
    }

private:
    IRaceService& _race;
};

class RaceStatusItem final : public Engine::Component {
public:
    void Init(const Contestant& boat, int targetLevelCount) {
        _card->Init(boat);
        _place->SetPlace(boat.Place());
        // Shows the score against the target, for example "12/30".
        _level->SetText(Format("{0}/{1}", boat.Score(), targetLevelCount));
    }

private:
    Engine::Ref<ContestantCard> _card{this, "card"};
    Engine::Ref<PlaceMedal> _place{this, "place"};
    Engine::Ref<Engine::Label> _level{this, "level"};
};

// Builds one item for each boat when the model is set. The items are not bound to the race, so
// they show the standings of that moment.
class RaceStatusSubView final : public Plinthos::ViewBehaviour<RaceStatusSubViewModel> {
    void OnViewModelSet() override {
        for (const ContestantPtr& boat : Model().BoatsFromLastToFirst())
            _item.Instantiate<RaceStatusItem>(_items).Init(*boat, Model().TargetLevelCount());
    }

    Engine::Ref<Engine::Node> _items{this, "items"};
    Engine::Prefab _item{this, "item"};
};

// Nothing to bind or decide: the pair exists so that the popup can be installed under its name
// like the others.
class RaceMissOutViewModel final : public Plinthos::ViewModel {};
class RaceMissOutView final : public Plinthos::ViewBehaviour<RaceMissOutViewModel> {};

} // namespace

void InstallRacePopups(Plinthos::Installer& installer) {
    installer.InstallView<RaceInfoView>(ViewNames::RaceInfoPopup);
    installer.InstallView<RaceHowItWorksView>(ViewNames::RaceHowItWorksPopup);
    // The item is a component and not a view, as RaceStatusSubView creates it from a prefab and
    // fills it through Init.
    installer.InstallComponent<RaceStatusItem>();
    installer.InstallView<RaceStatusSubView>(ViewNames::RaceStatusPopup);
    installer.InstallView<RaceMissOutView>(ViewNames::RaceMissOutPopup);
}

} // namespace Corvantis::Tessary

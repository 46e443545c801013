// The river with its five boats. Once the race is over it pays the winner's chest, or offers another try.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/race_events.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/scene/random.h"
#include "models/levels/levels.h"
#include "models/race/race_service.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/contests/contest_flow.h"
#include "views/race/boat_view.h"

namespace Corvantis::Tessary {
namespace {

// The key under which the flow counts finished races for the milestone event.
constexpr const char* RaceFinishedCount = "FinishedCount";
// In seconds. The search is only a display, since the enemies are already known when it begins.
constexpr double SearchTime = 1.5;
/// By place: how long the window stays after the chest, while its rewards fly.
constexpr double SecondsAfterChest[] = {3, 3, 4};

// Holds every way out of the race window. Each of them settles a finished race as needed and then
// ends in Leave, which reports the result and opens the main screen.
class RaceViewModel final : public Plinthos::ViewModel {
public:
    RaceViewModel(IRaceService& race, IContestFlow& flow, IProceduralAnimationService& flyOuts, ILevelModel& levels,
                  IAnalyticsService& analytics, Engine::Random& random)
        : _race(race), _flow(flow), _flyOuts(flyOuts), _levels(levels), _analytics(analytics), _random(random),
          _player(race.Player()) {
        // The rest of the class uses the player without a check, so a window without a race is
        // refused here.
        if (!_player)
            throw std::logic_error("There is no race to show.");
        // Kept apart from the current place, which can change while the window is open. The
        // opening, closing and "try again" events all report this one.
        _placeAtOpening = _player->Place();
    }

    IRaceService& Race() const { return _race; }
    const ContestantPtr& Player() const { return _player; }
    int Level() const { return _levels.CurrentLevelNumber(); }
    /// From the tap that will end the window on, it takes no other.
    Helmsa::IBindable<bool> IsLeaving() const { return _isLeaving; }

    void EnemyFound() {
        _analytics.FireEvent(Events::RaceStarted(Hours(), Length()));
        _race.EnemyFound();
    }

    // Leaves the race running and the window in place. The fly-outs are switched to the game state
    // before the start popup opens.
    void PlayMatch() {
        _analytics.FireEvent(Events::RaceWindowClickPlay(_player->Place(), Hours(), Length()));
        _flyOuts.SetAnimationsGlobalState(StateType::Game);
        OpenView(LayerNames::PopupLayer, ViewNames::PlayStartPopup);
    }

    // Passes no payload, so confirming the rules only closes them.
    void OpenHowItWorksPopup() { CreateSubView(ViewNames::RaceHowItWorksPopup); }

    // Differs from ClickHome only in the event that the other one sends.
    void OnClickClose() {
        GiveUpIfFinished();
        Leave();
    }

    void ClickHome() {
        GiveUpIfFinished();
        _analytics.FireEvent(Events::RaceWindowClickHome());
        Leave();
    }

    void TryAgain() {
        // The button means something only after the race, and a tap during it changes nothing.
        if (!IsFinished())
            return;
        _analytics.FireEvent(Events::RaceWindowClickTryAgain(_placeAtOpening, Hours(), Length()));
        _race.CompleteRace();
        // Makes RaceLobbyStep offer the next race once it is available. This is why the lobby is
        // not postponed here, as it is in GiveUpIfFinished.
        _race.SetForceOpenInfo(true);
        Leave();
    }

    Helmsa::Promise<> TryGetReward() {
        // Taken before the race is completed and used from then on, so the reward, the events and
        // the delay all speak of the same place.
        const int place = _player->Place();
        if (!IsFinished() || !IsWinningPlace(place))
            co_return;
        // Hides the buttons before the first wait, so a second tap cannot claim again while the
        // chest is open.
        _isLeaving.SetValue(true);
        _race.CompleteRace();
        _analytics.FireEvent(Events::RaceWindowClickClaim(place, Hours(), Length()));
        const Plinthos::Payload chest =
            _flow.PayPlace(place, GetRandomRewardsFromSet(_race.PlaceReward(place), _random));
        _analytics.FireEvent(Events::RaceWindowReward(place, Hours(), Length()));
        // The reward has been paid by PayPlace before this, so the popup only presents the chest.
        co_await ViewManager().OpenAndWait(LayerNames::PopupLayer, ViewNames::OpenChestPopup, chest);

        _race.PostponeOpenRaceFromLobby();
        // Places start at 1 and the table at 0: third place reads index 2 and waits 4 seconds. The
        // table has three entries, so a further winning place would need one more.
        co_await Delay(SecondsAfterChest[place - 1]);
        Leave();
    }

private:
    void Initialize() override {
        // The count goes up each time the window opens on a finished race. Most calls can pass
        // without an event, which is sent only when the flow returns a milestone.
        if (IsFinished())
            if (const std::optional<int> milestone = _flow.CountMilestone(RaceFinishedCount))
                _analytics.FireEvent(Events::RacePassed(*milestone));
        if (const std::optional<RaceFinishedType> result = Result())
            _analytics.FireEvent(Events::RaceWindowOpened(*result, _placeAtOpening, Hours(), Length()));
        _race.MainViewShown();
    }

    bool IsFinished() const { return _race.State().Value() == RaceState::Finished; }
    double Hours() const { return _race.DurationInHours(); }
    int Length() const { return _race.TargetLevelCount(); }

    /// None for a race that has no result to report: the window then tells nothing of it.
    std::optional<RaceFinishedType> Result() const {
        // Checked first, so a running race is Progress whatever FinishedState holds.
        if (_race.State().Value() == RaceState::InProcess)
            return RaceFinishedType::Progress;
        switch (_race.FinishedState().Value()) {
        case RaceFinishedState::Win: return RaceFinishedType::Win;
        case RaceFinishedState::LoseByTime: return RaceFinishedType::LoseTime;
        case RaceFinishedState::LoseByPlace: return RaceFinishedType::LosePlace;
        default: return std::nullopt;
        }
    }

    // Closing a finished race settles it, won or lost, and no place is paid on this path. A
    // running race is left as it is, so the player can come back to it.
    void GiveUpIfFinished() {
        if (!IsFinished())
            return;
        _race.CompleteRace();
        _race.PostponeOpenRaceFromLobby();
    }

    void Leave() {
        _isLeaving.SetValue(true);
        // On some paths the race has already been completed by now, so the result comes from
        // FinishedState, and the closing events depend on what it holds after CompleteRace. A race
        // in progress sends only the closed event, without a win or a loss.
        if (const std::optional<RaceFinishedType> result = Result()) {
            _analytics.FireEvent(Events::RaceWindowClosed(*result, _placeAtOpening, Hours(), Length()));
            if (*result != RaceFinishedType::Progress)
                _analytics.FireEvent(*result == RaceFinishedType::Win ? Events::RaceWin() : Events::RaceLose());
        }
        _flow.OpenScreen(StateType::Main, ViewNames::MainScreen);
    }

    IRaceService& _race;
    IContestFlow& _flow;
    IProceduralAnimationService& _flyOuts;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
    Engine::Random& _random;
    ContestantPtr _player;
    int _placeAtOpening = 0;
    Helmsa::Mutable<bool> _isLeaving;
};

// Builds the lanes once, then follows two things: the race state, for the look of the stage, and
// IsLeaving, for the buttons.
class RaceView final : public Plinthos::ViewBehaviour<RaceViewModel> {
    void OnViewModelSet() override {
        IRaceService& race = Model().Race();
        // The player goes first and so gets lane 0, with its own livery. The enemies follow from
        // lane 1 on.
        AddBoat(Model().Player());
        for (const ContestantPtr& enemy : race.Enemies())
            AddBoat(enemy);

        _style->SetStyle("Default");
        _playText->SetKey("START_BUTTON_LEVEL", ToTexts(Model().Level()));
        _target->SetText(std::to_string(race.TargetLevelCount()));
        _description->SetKey("RACE_DESCRIPTION", ToTexts(race.TargetLevelCount()));
        _timer->Init(race.TimeLeft());

        SmartBind(_play->Clicked, &RaceViewModel::PlayMatch);
        SmartBind(_claim->Clicked, &RaceViewModel::TryGetReward);
        SmartBind(_tryAgain->Clicked, &RaceViewModel::TryAgain);
        SmartBind(_howItWorks->Clicked, &RaceViewModel::OpenHowItWorksPopup);
        SmartBind(_close->Clicked, &RaceViewModel::OnClickClose);
        SmartBind(_home->Clicked, &RaceViewModel::ClickHome);
        SmartBind(Model().IsLeaving(), [this](bool isLeaving) { _buttons->SetActive(!isLeaving); });
        SmartBind(race.State(), &RaceView::OnStateChanged);
        // BoatView::Init has already set every boat sailing, so this binding leaves out the
        // present state and waits for a change.
        SmartBind(race.State(), &RaceView::ShowFinalPlaces, false);
        // Comes after the bindings, so that the IsLeaving handler does not bring back the buttons
        // that the search hides.
        if (race.NeedSearchingEnemy())
            SearchForEnemies();
    }

    void AddBoat(const ContestantPtr& boat) {
        // Counted before the new lane is added, so the number is that of the lane about to be
        // made. It holds only while the node has no other children.
        const int lane = _lanes->ChildCount();
        _boat.Instantiate<BoatView>(_lanes).Init(boat, Model().Race().TargetLevelCount(), lane);
    }

    // Until the race is finished the default style and description set above stay.
    void OnStateChanged(RaceState state) {
        if (state != RaceState::Finished)
            return;
        const bool hasWon = IsWinningPlace(Model().Player()->Place());
        _style->SetStyle(hasWon ? "Win" : "Lose");
        _description->SetKey(hasWon ? "RACE_WIN_DESCRIPTION" : "RACE_LOSE_DESCRIPTION");
    }

    // The bots may have moved while the game was away with this window open.
    void ShowFinalPlaces(RaceState state) {
        // Sail moves on from where each boat now stands and refreshes its medal, so the boats need
        // not be built again.
        if (state == RaceState::Finished)
            for (BoatView* boat : _lanes->GetAllInChildren<BoatView>())
                boat->Sail();
    }

    Helmsa::Promise<> SearchForEnemies() {
        // Reported before the wait, so the race counts as started even if the window goes away
        // during the search.
        Model().EnemyFound();
        ShowSearch(true);
        co_await Delay(SearchTime);
        ShowSearch(false);
        // Init started the medals before the search hid the lanes. Calling this again ends a swap
        // that is still waiting and sets each medal now that it can be seen.
        for (BoatView* boat : _lanes->GetAllInChildren<BoatView>())
            boat->ShowBadge();
    }

    // The lanes and the buttons give way to the search sign together and return together.
    void ShowSearch(bool isSearching) {
        _searching->SetActive(isSearching);
        _lanes->SetActive(!isSearching);
        _buttons->SetActive(!isSearching);
    }

    Engine::Prefab _boat{this, "lane"};
    Engine::Ref<Engine::Node> _lanes{this, "lanes"};
    Engine::Ref<Engine::Node> _searching{this, "searching"};
    Engine::Ref<Engine::Node> _buttons{this, "buttons"};
    Engine::Ref<BaseStyle> _style{this, "stage"};
    Engine::Ref<Engine::Label> _description{this, "description"};
    Engine::Ref<Engine::Label> _target{this, "targetLevel"};
    Engine::Ref<Engine::Label> _playText{this, "playText"};
    Engine::Ref<ContestTimer> _timer{this, "timer"};
    Engine::Ref<Engine::Button> _play{this, "play"};
    Engine::Ref<Engine::Button> _claim{this, "claim"};
    Engine::Ref<Engine::Button> _tryAgain{this, "tryAgain"};
    Engine::Ref<Engine::Button> _howItWorks{this, "howItWorks"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _home{this, "home"};
};

} // namespace

void InstallRaceWindow(Plinthos::Installer& installer) {
    installer.InstallComponent<BoatView>();
    installer.InstallView<RaceView>(ViewNames::RaceWindow);
}

} // namespace Corvantis::Tessary

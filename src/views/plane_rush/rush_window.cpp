// The rush's own screen: the standings, what each place wins, and at the end the claim.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/plane_rush_events.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/ui/event_chest_id_by_place.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/plane_rush/plane_rush_service.h"
#include "plinthos/installer.h"
#include "views/contests/contest_flow.h"
#include "views/plane_rush/plane_list.h"
#include "views/plane_rush/streak_bar.h"
#include "views/reward/reward_view.h"

namespace Corvantis::Tessary {
namespace {

using enum PlaneRushStateType;

// Counts claimed rushes: TryGetReward passes it to CountMilestone after each CompleteRush.
constexpr const char* RushFinishedCountStorageKey = "RushFinishedCount";
/// The window stays while the rewards fly.
constexpr double SecondsPerReward = 0.8;

class PlaneRushViewModel final : public Plinthos::ViewModel {
public:
    PlaneRushViewModel(IPlaneRushService& rush, IContestFlow& flow, IAnalyticsService& analytics)
        : _rush(rush), _flow(flow), _analytics(analytics), _player(rush.PlayerPlane()) {
        // Throwing here is what lets the other methods use _player without checking it.
        if (!_player)
            throw std::logic_error("There is no rush to show.");
    }

    const IPlaneRushService& Rush() const { return _rush; }
    int Place() const { return _player->Place(); }
    // Sorted anew at each call. The view asks once, when it fills the list, so the rows do not
    // move while the window is open.
    std::vector<ContestantPtr> SortedPlanes() const { return SortByScore(_player, _rush.Enemies()); }
    /// From the tap that will end the window on, it takes no other.
    Helmsa::IBindable<bool> IsLeaving() const { return _isLeaving; }

    // All chests share one preview container, so the rewards of the chest shown before are
    // destroyed first. Without that, a second tap would add its rewards to the old ones.
    void ShowRewardsOf(int place, Engine::Node& container) {
        for (const auto& shown : GetSubviews<RewardViewModel>())
            shown->Destroy();
        for (const Reward& reward : _rush.GetRewardsSet(place))
            CreateSubView<RewardViewModel>(ViewNames::RewardView, container)->SetReward(reward, AmountWording::Fixed);
    }

    void OpenHowItWorks() { OpenView(LayerNames::PopupLayer, ViewNames::RushHowItWorksPopup); }

    void OnClickClose() {
        _isLeaving.SetValue(true);
        _analytics.FireEvent(Events::RushWindowClosed(_rush.DurationInHours(), Place(), Stage()));
        _flow.OpenScreen(StateType::Main, ViewNames::MainScreen);
    }

    // Everything up to the payment runs without a pause. The waits come only afterwards, for the
    // chest popup and the flying rewards, so the payment does not depend on the player sitting
    // through them.
    Helmsa::Promise<> TryGetReward() {
        if (_rush.StateType().Value() != Finished)
            co_return;
        // Raised before the rush is completed and paid. The view hides its buttons in response, so
        // neither a second claim nor the close button can cut in while the coroutine waits.
        _isLeaving.SetValue(true);
        // Read once, before CompleteRush can change the rush, so that all the events of this claim
        // carry the same duration.
        const double hours = _rush.DurationInHours();
        _analytics.FireEvent(Events::RushWindowClaimClicked(hours, Place()));
        _rush.CompleteRush();
        _analytics.FireEvent(Events::RushFinished(hours, Place()));
        // The optional is empty when this count is no milestone, and then no event is sent.
        if (const std::optional<int> milestone = _flow.CountMilestone(RushFinishedCountStorageKey))
            _analytics.FireEvent(Events::RushPassed(*milestone));

        const std::vector<Reward> rewards = _rush.GetRewardsSet(Place());
        // PayPlace both gives the rewards and returns the payload that the chest popup is opened
        // with.
        const Plinthos::Payload chest = _flow.PayPlace(Place(), rewards);
        _analytics.FireEvent(Events::RushRewardCollected(hours, Place()));
        co_await CreateSubView(ViewNames::OpenChestPopup, chest)->AwaitDestruction();
        // Three rewards hold the window for 2.4 seconds after the chest popup is gone; with no
        // rewards there is no wait.
        co_await Delay(SecondsPerReward * static_cast<double>(rewards.size()));
        co_await _flow.OpenScreen(StateType::Main, ViewNames::MainScreen);
    }

private:
    void Initialize() override {
        _analytics.FireEvent(Events::RushWindowOpened(_rush.DurationInHours(), Place(), Stage()));
    }

    // Any state other than Finished is reported as InProcess.
    EventStage Stage() const {
        return _rush.StateType().Value() == Finished ? EventStage::Finished : EventStage::InProcess;
    }

    IPlaneRushService& _rush;
    IContestFlow& _flow;
    IAnalyticsService& _analytics;
    ContestantPtr _player;
    Helmsa::Mutable<bool> _isLeaving;
};

class PlaneRushView final : public Plinthos::ViewBehaviour<PlaneRushViewModel>, public Engine::IPressHandler {
public:
    explicit PlaneRushView(IAudioService& audio) : _audio(audio) {}

    // A press that reaches the window itself puts the preview away; presses on chests and
    // scrolling do so through the list's Disturbed.
    void OnPointerDown(const Engine::PointerEvent&) override { HidePreview(); }

private:
    void OnViewModelSet() override {
        const IPlaneRushService& rush = Model().Rush();
        _timer->Init(rush.TimeLeft());
        _place->SetPlace(Model().Place());
        _chest->SetStyle(Helmsa::NameOf(EventChestIdByPlace::GetChestType(Model().Place())));
        _list->Init(Model().SortedPlanes());
        // The current streak is given as the previous one too, so the bar has no step to show
        // here, unlike in the streak panel.
        _streak->Init(rush.Multipliers(), rush.WinStreak(), rush.WinStreak());

        SmartBind(_close->Clicked, &PlaneRushViewModel::OnClickClose);
        SmartBind(_claim->Clicked, &PlaneRushViewModel::TryGetReward);
        SmartBind(_howItWorks->Clicked, &PlaneRushViewModel::OpenHowItWorks);
        SmartBind(_list->ChestClicked, &PlaneRushView::ShowPreview);
        SmartBind(_list->Disturbed, &PlaneRushView::HidePreview);
        SmartBind(Model().IsLeaving(), [this](bool isLeaving) {
            _buttons->SetActive(!isLeaving);
            HidePreview();
        });
        // Bound after the list is filled. A finished rush calls MakeRoomForClaim, and adding the
        // player's row after that could bring the pinned copy back.
        SmartBind(rush.StateType(), &PlaneRushView::OnStateChanged);
    }

    // States other than these two leave the look alone, so the window keeps its finished style
    // after CompleteRush while the rewards are still flying.
    void OnStateChanged(PlaneRushStateType state) {
        if (state == InProcess || state == Finished)
            _style->SetStyle(Helmsa::NameOf(state));
        if (state == Finished) {
            _list->MakeRoomForClaim();
            _audio.PlayFX(AudioClipKeys::Victory);
        }
    }

    // The one preview node is moved to the tapped chest and shown, and then the view model fills
    // it with the rewards of that place.
    void ShowPreview(int place, Engine::Node& chest) {
        _preview->SetWorldPosition(chest.WorldPosition());
        _preview->SetActive(true);
        Model().ShowRewardsOf(place, _previewRewards);
    }

    void HidePreview() { _preview->SetActive(false); }

    IAudioService& _audio;
    Engine::Ref<BaseStyle> _style{this, "stage"};
    Engine::Ref<ContestTimer> _timer{this, "timer"};
    Engine::Ref<PlaceMedal> _place{this, "ownPlace"};
    Engine::Ref<StyleSetter> _chest{this, "ownChest"};
    Engine::Ref<StreakBar> _streak{this, "streak"};
    Engine::Ref<PlaneList> _list{this, "list"};
    Engine::Ref<Engine::Node> _preview{this, "preview"};
    Engine::Ref<Engine::Node> _previewRewards{this, "rewards"};
    Engine::Ref<Engine::Node> _buttons{this, "buttons"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _claim{this, "claim"};
    Engine::Ref<Engine::Button> _howItWorks{this, "howItWorks"};
};

} // namespace

void InstallRushWindow(Plinthos::Installer& installer) {
    // The parts of the window are installed along with it: PlaneRushView refers to a StreakBar and
    // a PlaneList, and the list creates a PlaneView for each row.
    installer.InstallComponent<StreakViewComponent>();
    installer.InstallComponent<StreakBar>();
    installer.InstallComponent<PlaneView>();
    installer.InstallComponent<PlaneList>();
    installer.InstallView<PlaneRushView>(ViewNames::RushWindow);
}

} // namespace Corvantis::Tessary

// The week of daily rewards. A day keeps its reward a secret until it has been claimed.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/ui/label.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/daily_bonus/daily_bonus.h"
#include "models/lobby/lobby_step.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/ads/ad_reward_button.h"
#include "views/reward/reward_view.h"

namespace Corvantis::Tessary {
namespace {

constexpr const char* DailyBonusType = "dailybonus";
constexpr int DefaultClaimMultiply = 1;
// Goes through CollectRewards to the service's CollectBonus as the multiplier, in place of the
// plain claim's 1.
constexpr int AdsClaimMultiply = 2;

// Both ways of claiming end in CollectRewards, which shows the chest, and then in Close. The view
// reads the bonus model directly and sends its taps here.
class DailyBonusPopupViewModel final : public Plinthos::ViewModel {
public:
    DailyBonusPopupViewModel(IDailyBonusModel& model, IDailyBonusService& service, IAudioService& audio,
                             IAnalyticsService& analytics, IAdService& ads)
        : _model(model), _service(service), _audio(audio), _analytics(analytics), _ads(ads) {}

    IDailyBonusModel& Bonus() const { return _model; }

    // The popup stays open under the chest: CollectRewards finishes when the chest's view is
    // destroyed, and Close comes after that.
    Helmsa::Promise<> CollectNext() {
        _audio.PlayFX(AudioClipKeys::DailyRewardClick);
        co_await CollectRewards(DefaultClaimMultiply);
        Close();
    }

    Helmsa::Promise<> AdsCollectNext() {
        _audio.PlayFX(AudioClipKeys::DailyRewardClick);
        _analytics.FireEvent(Events::AdRewardedButtonClick(DailyBonusType));
        // When ShowRewarded gives false, nothing is collected and no grant is reported, yet the
        // popup still closes. When it gives true, the grant is reported after the chest has gone,
        // not when the ad ends.
        if (co_await _ads.ShowRewarded(DailyBonusType)) {
            co_await CollectRewards(AdsClaimMultiply);
            _analytics.FireEvent(Events::AdRewardedGranted(DailyBonusType));
        }
        Close();
    }

    void OnAdButtonHide() { _analytics.FireEvent(Events::AdRewardedButtonHidden(DailyBonusType)); }

private:
    Helmsa::Promise<> CollectRewards(int multiplier) {
        // Nothing is collected here. The payload carries this function to the chest, and
        // CollectBonus runs when it is called. The multiplier is captured by value because this
        // method returns its promise at once, and the parameter is gone by the time the chest
        // opens.
        const auto open = [&service = _service, multiplier] { return service.CollectBonus(multiplier); };
        return CreateSubView(ViewNames::OpenChestPopup, std::make_shared<OpenChestPayload>(ChestType::DailyBonus, open))
            ->AwaitDestruction();
    }

    IDailyBonusModel& _model;
    IDailyBonusService& _service;
    IAudioService& _audio;
    IAnalyticsService& _analytics;
    IAdService& _ads;
};

// Closed covers both a day still to come and the next day while it can't be claimed yet. At most
// one day is Ready.
enum class DailyBonusState { Closed, Collected, Ready };

class DailyBonusRewardLayout final : public Engine::Component {
public:
    void Init(int day) { _day->SetFormattingArgs(ToTexts(day)); }
    void SetReward(const Reward& reward) { _reward->SetReward(reward); }

    // Each node is compared with the same state, so exactly one of the three is active after any
    // call. A new state needs its own node and line here, or the day would show nothing.
    void SetState(DailyBonusState state) {
        _closed->SetActive(state == DailyBonusState::Closed);
        _collected->SetActive(state == DailyBonusState::Collected);
        _ready->SetActive(state == DailyBonusState::Ready);
    }

private:
    Engine::Ref<Engine::Label> _day{this, "dayLabel"};
    Engine::Ref<Engine::Node> _closed{this, "closed"};
    Engine::Ref<Engine::Node> _collected{this, "collected"};
    Engine::Ref<Engine::Node> _ready{this, "ready"};
    // Looks up the same name as the node above, so the reward shows and hides with the collected
    // state. That is what keeps the rewards of other days out of sight.
    Engine::Ref<RewardView> _reward{this, "collected"};
};

class DailyBonusPopupView final : public Plinthos::ViewBehaviour<DailyBonusPopupViewModel> {
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_claim->Clicked, &DailyBonusPopupViewModel::CollectNext);
        SmartBind(_ad->OnButtonClick, &DailyBonusPopupViewModel::AdsCollectNext);
        SmartBind(_ad->OnButtonHide, &DailyBonusPopupViewModel::OnAdButtonHide);
        // Either signal rebuilds the whole layout. UpdateLayout takes nothing from the signal and
        // reads the model afresh, so the order in which the two arrive does not matter.
        SmartBind(Model().Bonus().OnRewardsChanged, &DailyBonusPopupView::UpdateLayout);
        SmartBind(Model().Bonus().CanCollectNext(), &DailyBonusPopupView::UpdateLayout);
    }

    void UpdateLayout() {
        // The claim buttons and the close button exclude each other: while a reward waits, the
        // close button is hidden, and once it is taken, the close button and the call to come back
        // replace the others.
        const bool canClaim = Model().Bonus().CanCollectNext().Value();
        _buttons->SetActive(canClaim);
        _close->SetActive(!canClaim);
        _comeBack->SetActive(!canClaim);

        const std::vector<Reward>& collected = Model().Bonus().CollectedRewards();
        for (std::size_t index = 0; index < _days.size(); ++index) {
            DailyBonusRewardLayout& day = _days[index];
            day.Init(static_cast<int>(index) + 1);
            // The collected rewards fill the days from the first. With two collected and a claim
            // open, indexes 0 and 1 are Collected, index 2 is Ready and the rest are Closed;
            // without a claim, index 2 is Closed too. If every day is collected, none is Ready.
            if (index < collected.size()) {
                day.SetState(DailyBonusState::Collected);
                day.SetReward(collected[index]);
            } else {
                day.SetState(canClaim && index == collected.size() ? DailyBonusState::Ready : DailyBonusState::Closed);
            }
        }
    }

    Engine::Refs<DailyBonusRewardLayout> _days{this, "day"};
    Engine::Ref<Engine::Node> _buttons{this, "buttons"};
    Engine::Ref<Engine::Node> _comeBack{this, "comeBack"};
    Engine::Ref<Engine::Button> _claim{this, "claim"};
    Engine::Ref<AdRewardButtonView> _ad{this, "ad"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

// Opens the popup by itself as one step of the lobby, and holds the lobby until the popup has
// closed and the gift has landed.
class DailyBonusLobbyStep final : public ILobbyStep {
public:
    DailyBonusLobbyStep(IDailyBonusModel& model, IDailyBonusService& service, Plinthos::IViewManager& views,
                        IProceduralAnimationService& flyOuts)
        : _model(model), _service(service), _views(views), _flyOuts(flyOuts) {}

    LobbyStep Step() const override { return LobbyStep::DailyReward; }

    Helmsa::Promise<> Run() override {
        // Both are needed: a reward that can be claimed, and a request to show it from the lobby.
        // Otherwise the step ends at once and leaves the request standing.
        if (!_model.IsAvailable().Value() || !_service.ForceShowFromLobby())
            co_return;
        // Cleared before the popup opens, so one request gives one attempt. If opening fails, that
        // is logged and the next run does not try again unless the request is set anew.
        _service.SetForceShowFromLobby(false);
        co_await _views.OpenAndWaitOrLog(LayerNames::PopupLayer, ViewNames::DailyBonusPopup,
                                         std::string(ViewNames::DailyBonusPopup) + " wasn't opened!");
        // Its chest leaves the gift in the air.
        co_await Landed(_flyOuts);
    }

private:
    IDailyBonusModel& _model;
    IDailyBonusService& _service;
    Plinthos::IViewManager& _views;
    IProceduralAnimationService& _flyOuts;
};

} // namespace

void InstallDailyBonusPopup(Plinthos::Installer& installer) {
    installer.InstallComponent<DailyBonusRewardLayout>();
    // Installed under a name because the button and the lobby step both open the popup by that
    // name.
    installer.InstallView<DailyBonusPopupView>(ViewNames::DailyBonusPopup);
    installer.FastBind<DailyBonusLobbyStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary

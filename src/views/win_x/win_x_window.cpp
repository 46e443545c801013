// The WinX window. It plays back what has changed since it was last open, and hands out the chests on the way.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/win_x_events.h"
#include "core/audio/audio_service.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphic.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "kestrow/timer_labels.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/levels/levels.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"
#include "views/win_x/win_x_content.h"
#include "views/win_x/win_x_views.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

// Plays the way from PreviousLevel() to CurrentLevel() and gives out chests at the end of it. The
// view binds ShowLevelChange() to the current step; it fills the bar, flies the balloon while
// scrolling, takes chests through the view model and last of all moves PreviousLevel() on. Until
// then PreviousLevel() is the starting point that the content, the scroll and the sound share.
// OpenWinXWindow() switches the fly-outs to this event, and ClickClose() switches them back.
constexpr float BusyButtonAlpha = 0.3f;
/// A chest is gone by the time a third of it lies under the title.
constexpr float FadeSpeed = 3;
constexpr const char* RiseSound = "BalloonRise";
constexpr const char* SinkSound = "BalloonSink";

class WinXViewModel final : public Plinthos::ViewModel {
public:
    WinXViewModel(std::shared_ptr<WinXEventWindowPayload> payload, IRewardsService& rewards,
                  IProceduralAnimationService& flyOuts, IAnalyticsService& analytics, ILevelModel& levels,
                  IAudioService& audio)
        : _winX(payload->WinX), _rewards(rewards), _flyOuts(flyOuts), _analytics(analytics), _levels(levels),
          _audio(audio) {
        // The initializers have already set _winX, which Step() reads.
        _analytics.FireEvent(
            Events::WinXScreenOpened(_winX->StateType().Value(), _winX->Id(), Step(), _winX->MaxLevels()));
    }

    const std::shared_ptr<WinX>& Event() const { return _winX; }

    Promise<> ClickClose() {
        _analytics.FireEvent(
            Events::WinXScreenClosed(_winX->StateType().Value(), _winX->Id(), Step(), _winX->MaxLevels()));
        // Undoes what OpenWinXWindow() set up, before another view can take over.
        _flyOuts.StopAnimation();
        _flyOuts.SetAnimationsGlobalState(StateType::Main);
        // As the view on the screen layer, the window is replaced by the main screen, so that the
        // layer is not left empty. Anywhere else it simply closes.
        if (ViewManager().GetView(LayerNames::ScreenLayer).get() == this)
            return OpenView(LayerNames::ScreenLayer, ViewNames::MainScreen);
        return Close();
    }

    void ClickHowItWork() {
        // The true tells the guide that the window is already open, so its button closes the guide
        // and does not start the event again.
        OpenView(LayerNames::PopupLayer, ViewNames::WinXEventHowItWorksPopup,
                 std::make_shared<WinXEventHowItWorksPayload>(_winX, true));
    }

    void TryComplete() {
        if (_winX->TryComplete())
            _analytics.FireEvent(
                Events::WinXCompleted(_winX->Id(), _levels.CurrentLevelNumber(), Step(), _winX->MaxLevels()));
    }

    void SoundFlight() {
        // Must run before IncreasePreviousLevel(), which would take away the difference. From 4 to
        // 7 the balloon rises, from 7 to 4 it sinks, and with equal steps there is no sound.
        if (Step() != _winX->PreviousLevel())
            _audio.PlayFX(Step() > _winX->PreviousLevel() ? RiseSound : SinkSound);
    }

    /// The rewards are granted before the chest shows, so leaving the game there loses nothing.
    Promise<bool> TryTakeReward() {
        const WinXReward* chest = _winX->TryTakeReward();
        if (!chest)
            co_return false;
        _analytics.FireEvent(Events::WinXRewardCollected(_winX->Id(), Step(), _winX->MaxLevels()));
        for (const Reward& reward : chest->Rewards())
            _rewards.CollectReward(reward);

        // An unknown name throws, and ShowLevelChange() catches and logs it. The rewards have been
        // collected by then, so just the chest popup is lost.
        const std::optional<ChestType> type = Helmsa::ParseEnum<ChestType>(chest->ChestType());
        if (!type)
            throw std::invalid_argument("\"" + chest->ChestType() + "\" is no chest type.");
        // The lambda holds its own copy of the rewards, so the popup does not depend on the chest
        // pointer staying valid.
        const auto payload =
            std::make_shared<OpenChestPayload>(*type, [rewards = chest->Rewards()] { return rewards; }, true);
        // Waits until the popup is gone, so that at the top the next chest does not open over this
        // one.
        co_await CreateSubView(ViewNames::OpenChestPopup, payload)->AwaitDestruction();
        co_return true;
    }

private:
    int Step() const { return _winX->CurrentLevel().Value(); }

    std::shared_ptr<WinX> _winX;
    IRewardsService& _rewards;
    IProceduralAnimationService& _flyOuts;
    IAnalyticsService& _analytics;
    ILevelModel& _levels;
    IAudioService& _audio;
};

class WinXView final : public Plinthos::ViewBehaviour<WinXViewModel> {
    WinX& Event() const { return *Model().Event(); }

    void OnViewModelSet() override {
        SmartBind(_closeButton->Clicked, &WinXViewModel::ClickClose);
        SmartBind(_howItWorkButton->Clicked, &WinXViewModel::ClickHowItWork);
        _timerLabel->Init(Event().TimeLeft());
        _background->SetSprite(Event().Sprites().Background);
        // Comes before the late updates are asked for, as it creates the chests that
        // OnLateUpdate() walks through.
        _content->Init(Model().Event());
        // Starts at the step seen last, where Init() also put the balloon, so both travel from the
        // same place.
        _scroll->SetNormalizedPosition(ShareOfPath(Event().CheckPoints(), Event().PreviousLevel()));

        Event().SetShowFromLobbyState(false);
        SmartBind(Event().StateType(), [this](WinXEventStateType state) {
            if (state != WinXEventStateType::ReadyToStart)
                _objectStyle->SetStyle(Helmsa::NameOf(state));
        });
        // An unclaimed finish counts as news even when the step has not moved: 7 after 7 gives
        // false without one and true with one.
        const bool hasNews = Event().CurrentLevel().Value() != Event().PreviousLevel() || Event().HasUnclaimedFinish();
        SmartBind(Event().CurrentLevel(), [this](int) { ShowLevelChange(Bound()); }, hasNews);
        WantLateUpdate();
    }

    /// A chest that the path carries up under the title fades away there, rather than peek out around it.
    void OnLateUpdate(float) override {
        // The lower edge of whichever hangs lower, the header or its timer, so a chest fades
        // before it touches either.
        const float titleBottom = std::min(Engine::ScreenRect(*_header).Min.y, Engine::ScreenRect(*_headerTimer).Min.y);
        for (const auto& chest : _content->GetNode().Find("path/chests")->Children()) {
            auto* group = chest->Get<Engine::CanvasGroup>();
            // Chests already taken are inactive, as AddChest() hides them, and need no fading.
            if (!group || !chest->IsActive())
                continue;
            const Engine::Rect rect =
                Engine::ScreenRect(*chest->Find("body")).Union(Engine::ScreenRect(*chest->Find("lid")));
            // The part of the chest's height that lies above the title's lower edge. For a height
            // of 90 with 15 above it, this is 1/6 and alpha is 0.5; with 30 above it, alpha
            // reaches 0. A chest wholly below gives a negative value, which the clamp turns into
            // full alpha.
            const float under = (rect.Max.y - titleBottom) / rect.Height();
            group->SetAlpha(std::clamp(1 - FadeSpeed * under, 0.f, 1.f));
        }
    }

    Promise<> ShowLevelChange([[maybe_unused]] Helmsa::Scope whileBound) {
        try {
            Model().TryComplete();
            // Keeps the player from closing the window or opening the guide while the chests are
            // being given out.
            SetBusy(true);
            co_await _content->ShowProgress();
            Model().SoundFlight();
            // Both start together, and the chests wait for the slower of them.
            co_await Helmsa::PromiseTool::AwaitAll({_content->Fly(), ScrollToCurrentStep()});
            // One chest for each change of step, but at the top no further change will come.
            while (co_await Model().TryTakeReward() && Event().IsAtTop()) {
            }
            // Last in the sequence, since the flight and its sound measure from the old value.
            // After an exception it is skipped, so the change of step still counts as news at the
            // next opening.
            Event().IncreasePreviousLevel();
        } catch (const std::exception& error) {
            // The Russian text means "An error occurred: ".
            Helmsa::Logger::LogError("Произошла ошибка: " + Helmsa::ErrorText(error));
        }
        // Stands after the catch, so the buttons come back after a failure as well.
        SetBusy(false);
    }

    Promise<> ScrollToCurrentStep() {
        const float share = ShareOfPath(Event().CheckPoints(), Event().CurrentLevel().Value());
        const auto scroll = [this](float position) { _scroll->SetNormalizedPosition(position); };
        // Scrolls from wherever the player has left the view, so there is no jump. The share of
        // the path serves directly as the scroll position.
        return TweenValue(*this, _scroll->NormalizedPosition(), share, _scrollAnimationTime, scroll)
            .SetEase(Engine::Ease::InOutSine)
            .Ended();
    }

    void SetBusy(bool isBusy) {
        _closeButton->SetInteractable(!isBusy);
        _howItWorkButton->SetInteractable(!isBusy);
        _howItWorkButtonCanvasGroup->SetAlpha(isBusy ? BusyButtonAlpha : 1);
    }

    Engine::Ref<Engine::Image> _background{this, "background"};
    Engine::Ref<Engine::Button> _closeButton{this, "close"};
    Engine::Ref<Engine::Button> _howItWorkButton{this, "howItWorks"};
    // Sits on the same node as the button: the button stops the clicks, and this group dims it.
    Engine::Ref<Engine::CanvasGroup> _howItWorkButtonCanvasGroup{this, "howItWorks"};
    Engine::Ref<Engine::Node> _header{this, "header"};
    Engine::Ref<Engine::Node> _headerTimer{this, "headerTimer"};
    Engine::Ref<Engine::ScrollView> _scroll{this, "scroll"};
    Engine::Ref<WinXContentItemView> _content{this, "content"};
    Engine::Ref<StyleSetter> _objectStyle{this, "stage"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timerLabel{this, "time"};
    Engine::Param<float> _scrollAnimationTime{this, "scrollTime", 1.5f};
};

} // namespace

Promise<> OpenWinXWindow(Plinthos::IViewManager& views, IProceduralAnimationService& flyOuts,
                         std::shared_ptr<WinX> winX) {
    // Ends the running fly-outs before the new global state is set and the main screen is
    // replaced.
    flyOuts.StopAnimation();
    flyOuts.SetAnimationsGlobalState(StateType::WinXEvent);
    co_await views.Open(LayerNames::ScreenLayer, ViewNames::WinXEventWindow,
                        std::make_shared<WinXEventWindowPayload>(std::move(winX)));
}

void InstallWinXWindow(Plinthos::Installer& installer) {
    // The content is a component inside the window, found by its reference, so it is installed
    // without a view name.
    installer.InstallComponent<WinXContentItemView>();
    installer.InstallView<WinXView>(ViewNames::WinXEventWindow);
}

} // namespace Corvantis::Tessary

// WinX on the main screen: its indicator, and what it opens by itself.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/win_x_events.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "helmsa/enum_names.h"
#include "kestrow/timer_labels.h"
#include "models/levels/levels.h"
#include "models/lobby/lobby_step.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/win_x/win_x_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "views/meta_events/meta_event_indicator.h"
#include "views/win_x/win_x_views.h"

namespace Corvantis::Tessary {
namespace {

using enum WinXEventStateType;

// Leads the player from the main screen into the WinX event, by a click on the indicator or by a
// lobby step that runs without one. Both routes look at the event's state: ReadyToStart leads to
// the announcement popup, and a running event to the window. They differ elsewhere, since a click
// opens the window in any other state, while the step does so in InProcess alone. The indicator's
// view model mirrors the event's time and state for its view, between SetupForEvent() and
// ResetState().
class WinXEventIndicatorViewModel final : public BaseMetaEventIndicatorViewModel<WinX> {
public:
    WinXEventIndicatorViewModel(IWinXService& service, IProceduralAnimationService& flyOuts, ILevelModel& levels,
                                IAnalyticsService& analytics)
        : BaseMetaEventIndicatorViewModel(service), _flyOuts(flyOuts), _levels(levels), _analytics(analytics) {}

    Helmsa::IBindable<Engine::SpritePtr> Icon() const { return _icon; }
    Helmsa::IBindable<std::optional<Ticks>> Timer() const { return _timer; }
    Helmsa::IBindable<WinXEventStateType> State() const { return _state; }

    void OnClick() {
        // The local pointer keeps the event alive through the whole click, and it may be null when
        // there is no event.
        const std::shared_ptr<WinX> winX = MetaEvent();
        if (!winX)
            return;
        // Fired ahead of the branch, so the press is reported whether it leads to the popup or to
        // the window.
        _analytics.FireEvent(Events::WinXIndicatorIconPressed(_levels.CurrentLevelNumber(), winX->Id()));
        if (_state.Value() == ReadyToStart)
            OpenView(LayerNames::PopupLayer, ViewNames::WinXEventInfoPopup,
                     std::make_shared<WinXEventInfoPayload>(winX));
        else
            OpenWinXWindow(ViewManager(), _flyOuts, winX);
    }

private:
    // Time and state follow the event through proxies, while the icon is set once for each call.
    void SetupForEvent(WinX& winX) override {
        _timer.Proxy(winX.TimeLeft());
        _state.Proxy(winX.StateType());
        _icon.SetValue(winX.Sprites().Indicator);
    }

    // Ends the two proxies so that they no longer follow the old event. The icon keeps its last
    // picture.
    void ResetState() override {
        _timer.StopProxying();
        _state.StopProxying();
    }

    IProceduralAnimationService& _flyOuts;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
    Helmsa::Mutable<Engine::SpritePtr> _icon;
    Helmsa::Mutable<std::optional<Ticks>> _timer;
    Helmsa::Mutable<WinXEventStateType> _state;
};

class WinXEventIndicatorView final : public BaseMetaEventIndicatorView<WinXEventIndicatorViewModel> {
    void OnViewModelSet() override {
        BaseMetaEventIndicatorView::OnViewModelSet();
        SmartBind(_button->Clicked, &WinXEventIndicatorViewModel::OnClick);
        SmartBind(Model().Icon(), [this](const Engine::SpritePtr& icon) { _icon->SetSprite(icon); });
        // The state's name is the style's name, so renaming an enumerator means renaming its style
        // too.
        SmartBind(Model().State(), [this](WinXEventStateType state) { _styleSetter->SetStyle(Helmsa::NameOf(state)); });
        _timer->Init(Model().Timer());
    }

    Engine::Ref<Engine::Button> _button{this, "winX"};
    Engine::Ref<Engine::Image> _icon{this, "icon"};
    Engine::Ref<StyleSetter> _styleSetter{this, "stage"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timer{this, "timer"};
};

class WinXLobbyStep final : public ILobbyStep {
public:
    WinXLobbyStep(IWinXService& service, IProceduralAnimationService& flyOuts, Plinthos::IViewManager& views)
        : _service(service), _flyOuts(flyOuts), _views(views) {}

    LobbyStep Step() const override { return LobbyStep::WinXEvent; }

    Helmsa::Promise<> Run() override {
        // With no event, or one that need not show itself, the step ends at once. The window calls
        // SetShowFromLobbyState(false) when it is set up; the announcement does not.
        const std::shared_ptr<WinX> winX = _service.MetaEvent();
        if (!winX || !winX->IsNeedShowFromLobby())
            co_return;
        if (winX->StateType().Value() == ReadyToStart) {
            // Needed on this route alone, because OpenWinXWindow() stops the fly-outs itself.
            _flyOuts.StopAnimation();
            co_await _views.OpenAndWait(LayerNames::PopupLayer, ViewNames::WinXEventInfoPopup,
                                        std::make_shared<WinXEventInfoPayload>(winX));
        } else if (winX->StateType().Value() == InProcess) {
            // Waits until the window has been opened, not until it is closed: OpenWinXWindow()
            // ends with Open().
            co_await OpenWinXWindow(_views, _flyOuts, winX);
        }
    }

private:
    IWinXService& _service;
    IProceduralAnimationService& _flyOuts;
    Plinthos::IViewManager& _views;
};

} // namespace

void InstallWinXLobby(Plinthos::Installer& installer) {
    installer.InstallView<WinXEventIndicatorView>();
    // Registered by its interface, so whoever asks for ILobbyStep gets this step without knowing
    // its class.
    installer.FastBind<WinXLobbyStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary

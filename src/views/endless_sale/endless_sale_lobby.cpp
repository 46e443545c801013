// The endless sale on the main screen: its indicator, and the window that opens by itself.
#include "core/analytics/analytics_service.h"
#include "core/ui/overlays/toast_service.h"
#include "core/ui/styles/style_setter.h"
#include "engine/ui/controls/button.h"
#include "kestrow/timer_labels.h"
#include "models/endless_sale/endless_sale.h"
#include "models/endless_sale/endless_sale_service.h"
#include "models/lobby/lobby_step.h"
#include "plinthos/installer.h"
#include "views/meta_events/meta_event_indicator.h"

namespace Corvantis::Tessary {
namespace {

using enum EndlessSaleEventStateType;

// Follows one sale at a time: SetupForEvent ties the state and the timer to it, and ResetState
// unties them. The view reads just these two values and passes the tap on.
class EndlessSaleIndicatorViewModel final : public BaseMetaEventIndicatorViewModel<EndlessSaleModel> {
public:
    EndlessSaleIndicatorViewModel(IEndlessSaleService& service, IAnalyticsService& analytics, IToastService& toasts)
        : BaseMetaEventIndicatorViewModel(service), _service(service), _analytics(analytics), _toasts(toasts) {}

    EndlessSaleModel::Timer Timer() const { return _timer; }
    Helmsa::IBindable<EndlessSaleEventStateType> State() const { return _state; }

    void OnClick() {
        const auto sale = MetaEvent();
        if (!sale)
            return;
        // Anything but InProcess counts as offline, for the toast and for the report alike. The
        // report goes out on both paths.
        const bool isOffline = _state.Value() != InProcess;
        if (isOffline)
            _toasts.ShowToast("LEADERBOARDS_NO_INTERNET");
        else
            _service.OpenScreen(false);
        _analytics.FireEvent(Events::EndlessSaleIndicatorPressed(sale->Reported(), isOffline));
    }

private:
    void SetupForEvent(EndlessSaleModel& sale) override {
        // The previous sale is let go before the new one is bound, or both would write to the same
        // state and timer.
        ResetState();
        // The flag's value is ignored, because OnStateChanged reads it from the sale again along
        // with the state type.
        sale.IsOffline().Bind(_following, [this, &sale](bool) { OnStateChanged(sale); });
        _timer.Proxy(sale.TimeLeft());
    }

    void ResetState() override {
        _following.End();
        _timer.StopProxying();
    }

    void OnStateChanged(const EndlessSaleModel& sale) {
        // Read before the new value overwrites it. Activation is reported just on the way back
        // from Offline to InProcess: a sale that is online from the start reports nothing, since
        // the state begins as InProcess.
        const bool wasOffline = _state.Value() == Offline;
        _state.SetValue(sale.IsOffline().Value() ? Offline : sale.StateType());
        if (wasOffline && _state.Value() == InProcess)
            _analytics.FireEvent(Events::EndlessSaleIndicatorActivated(sale.Reported()));
    }

    IEndlessSaleService& _service;
    IAnalyticsService& _analytics;
    IToastService& _toasts;
    Helmsa::Mutable<EndlessSaleEventStateType> _state{InProcess};
    Helmsa::Mutable<std::optional<Ticks>> _timer;
    Helmsa::Lifetime _following;
};

class EndlessSaleIndicatorView final : public BaseMetaEventIndicatorView<EndlessSaleIndicatorViewModel> {
    void OnViewModelSet() override {
        BaseMetaEventIndicatorView::OnViewModelSet();
        SmartBind(_button->Clicked, &EndlessSaleIndicatorViewModel::OnClick);
        // There are two looks for all the states, split at InProcess in the same way as the tap
        // is.
        SmartBind(Model().State(), [this](EndlessSaleEventStateType state) {
            _styleSetter->SetStyle(state == InProcess ? "InProcess" : "Offline");
        });
        _timer->Init(Model().Timer());
    }

    Engine::Ref<Engine::Button> _button{this, "endlessSale"};
    Engine::Ref<StyleSetter> _styleSetter{this, "stage"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timer{this, "timer"};
};

class EndlessSaleLobbyStep final : public ILobbyStep {
public:
    explicit EndlessSaleLobbyStep(IEndlessSaleService& service) : _service(service) {}

    LobbyStep Step() const override { return LobbyStep::EndlessSale; }

    Helmsa::Promise<> Run() override {
        const auto sale = _service.MetaEvent();
        // The sale may be absent, so it is checked before it is asked anything. An offline sale is
        // passed over without the toast that a tap would give.
        if (sale && sale->ShouldBeShownFromLobby() && !sale->IsOffline().Value())
            co_await _service.OpenScreen(true);
    }

private:
    IEndlessSaleService& _service;
};

} // namespace

void InstallEndlessSaleLobby(Plinthos::Installer& installer) {
    installer.InstallView<EndlessSaleIndicatorView>();
    installer.FastBind<EndlessSaleLobbyStep>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary

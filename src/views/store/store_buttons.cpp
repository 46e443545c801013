// The lobby's buttons for the store and the no-ads offer. They wait a while for purchases to start, and then give up
// their place until they do.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/store_events.h"
#include "core/view_management/view_names.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/controls/button.h"
#include "helmsa/mutable.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Two lobby buttons follow one flag that says whether purchases are enabled. The view model turns
// the flag into Active, Loading or Hidden, with a ten-second wait between Loading and Hidden. The
// view template redraws from that state and asks a virtual hook whether there is still something
// to offer. A press carries the template's paywall and location to the view model, which reports
// it to analytics before it opens anything. The no-ads pair replaces what a press opens and adds
// ownership as a second reason to hide.
constexpr double StoreLoadingTimeout = 10;
constexpr const char* NoAdsOfferLocation = "lobby";

enum class StoreButtonState { Active, Loading, Hidden };

class StoreButtonViewModel : public Plinthos::ViewModel {
public:
    StoreButtonViewModel(IPurchaseModel& purchases, IStoreService& store, IAnalyticsService& analytics,
                         Engine::Scheduler& scheduler)
        : _purchases(purchases), _analytics(analytics), _store(store), _scheduler(scheduler) {}

    Helmsa::IBindable<StoreButtonState> StoreState() const { return _state; }

    virtual void OpenStore(const std::string& paywallId, const std::string& location) {
        _analytics.FireEvent(Events::StoreMainPressed());
        _store.OpenStore(paywallId, location);
    }

protected:
    void Initialize() override { _purchases.Enabled().Bind(this, &StoreButtonViewModel::OnStoreEnabledChanged); }

    // Protected, not private, because the no-ads view model reads ownership from the one and
    // reports its own press through the other.
    IPurchaseModel& _purchases;
    IAnalyticsService& _analytics;

private:
    void OnStoreEnabledChanged(bool isEnabled) {
        // Ends the wait begun by an earlier change, so that its timer cannot hide a button that
        // has become Active since.
        _loading.End();
        _state.SetValue(isEnabled ? StoreButtonState::Active : StoreButtonState::Loading);
        // Hidden is not final. If purchases start 12 seconds in, the button goes from Loading to
        // Hidden at 10 and to Active at 12, since a change to enabled sets Active from whichever
        // state it finds.
        if (!isEnabled)
            _scheduler.DelayRealtime(_loading, StoreLoadingTimeout).OnSuccess(this, [this] {
                _state.SetValue(StoreButtonState::Hidden);
            });
    }

    IStoreService& _store;
    Engine::Scheduler& _scheduler;
    Helmsa::Mutable<StoreButtonState> _state;
    Helmsa::Lifetime _loading;
};

class NoAdsButtonViewModel final : public StoreButtonViewModel {
public:
    using StoreButtonViewModel::StoreButtonViewModel;

    Helmsa::IBindable<bool> IsOwned() const { return _purchases.NoAds(); }

    /// The offer is always the lobby's, whatever the template gives.
    void OpenStore(const std::string&, const std::string&) override {
        _analytics.FireEvent(Events::StoreRemoveAdsPressed());
        OpenView(LayerNames::PopupLayer, ViewNames::NoAdsOffer,
                 std::make_shared<StoreWindowPayload>(Paywalls::NoAds, NoAdsOfferLocation));
    }
};

template <class ViewModel>
class BaseStoreButtonView : public Plinthos::ViewBehaviour<ViewModel> {
protected:
    void OnViewModelSet() override {
        // The base class depends on the template parameter, so its members are found only through
        // `this->`.
        this->SmartBind(_button->Clicked, [this] { this->Model().OpenStore(_paywallId, _location); });
        this->SmartBind(this->Model().StoreState(), [this] { Refresh(); });
    }

    virtual bool HasSomethingToSell() const { return true; }

    void Refresh() {
        const StoreButtonState state = this->Model().StoreState().Value();
        _loadedLayout->SetActive(state == StoreButtonState::Active);
        // Hidden keeps the loading layout on as well; only the last line of this method tells
        // Hidden from Loading.
        _loadingLayout->SetActive(state != StoreButtonState::Active);
        _button->SetInteractable(state == StoreButtonState::Active);
        this->SetActive(state != StoreButtonState::Hidden && HasSomethingToSell());
    }

private:
    Engine::Param<std::string> _paywallId{this, "paywall"};
    Engine::Param<std::string> _location{this, "location"};
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Node> _loadedLayout{this, "loaded"};
    Engine::Ref<Engine::Node> _loadingLayout{this, "loading"};
};

class StoreButtonView final : public BaseStoreButtonView<StoreButtonViewModel> {};

class NoAdsButtonView final : public BaseStoreButtonView<NoAdsButtonViewModel> {
    void OnViewModelSet() override {
        BaseStoreButtonView::OnViewModelSet();
        // Ownership can change while the store state stays the same, so it needs a binding of its
        // own to redraw the button.
        SmartBind(Model().IsOwned(), [this] { Refresh(); });
    }

    bool HasSomethingToSell() const override { return !Model().IsOwned().Value(); }
};

} // namespace

void InstallStoreButtons(Plinthos::Installer& installer) {
    installer.InstallView<StoreButtonView>();
    installer.InstallView<NoAdsButtonView>();
}

} // namespace Corvantis::Tessary

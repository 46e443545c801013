// Chooses the boosts to take into the next level, or offers more of one that has run out.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/boost_events.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/pregame_boosts/pregame_boosts.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/boosts/buy_resources_popup.h"
#include "views/boosts/pregame_boost_layout.h"

namespace Corvantis::Tessary {
namespace {

// Lets the player switch boosts on and off before a level and draws the state of each on its
// button. Initialize asks the service to reset the state and then listens to five values of each
// boost. A change in one of them makes the view redraw all its buttons from fresh data. A tap
// toggles a boost that is in stock and otherwise leads to the purchase popup.
const char* PurchaseIdOf(PregameBoostType type) {
    // Every type but Lightning gets the clock's id, so a further type would need a case of its own
    // here.
    return type == PregameBoostType::Lightning ? "PREGAME_LIGHTNING" : "PREGAME_CLOCK";
}

class PregameBoostsPanelViewModel final : public Plinthos::ViewModel {
public:
    PregameBoostsPanelViewModel(IPregameBoostsModel& boosts, IPregameBoostsService& service,
                                ICoinsPurchaseModel& purchases, IAnalyticsService& analytics)
        : _boosts(boosts), _service(service), _purchases(purchases), _analytics(analytics) {}

    Helmsa::Event<> Changed;

    PregameBoostData GetData(PregameBoostType type) const {
        return {
            .Locked = _boosts.GetBoostLocked(type).Value(),
            .UnlockLevel = _boosts.GetBoostUnlockLevel(type).Value(),
            .Count = _boosts.GetBoostCount(type).Value(),
            .Enabled = _boosts.GetBoostState(type).Value(),
            .Infinity = _boosts.GetBoostInfinity(type).Value(),
            .InfinityTimestampUtc = _boosts.GetBoostInfinityTimestampUtc(type).Value(),
        };
    }

    void OnBoostClicked(PregameBoostType type) {
        if (GetData(type).Count > 0)
            _service.SwitchBoostEnabled(type);
        else
            OfferMore(type);
    }

private:
    void Initialize() override {
        // Comes before the bindings, so what the reset changes at once does not raise Changed.
        _service.ResetBoostsState();
        for (const PregameBoostType type : Helmsa::EnumValues<PregameBoostType>()) {
            // One handler without arguments serves all five values, since the view reads the whole
            // state again through GetData.
            const auto changed = [this] { Changed(); };
            _boosts.GetBoostLocked(type).Bind(this, changed, false);
            _boosts.GetBoostCount(type).Bind(this, changed, false);
            _boosts.GetBoostState(type).Bind(this, changed, false);
            _boosts.GetBoostInfinity(type).Bind(this, changed, false);
            _boosts.GetBoostInfinityTimestampUtc(type).Bind(this, changed, false);
        }
    }

    void OfferMore(PregameBoostType type) {
        _analytics.FireEvent(Events::PregameGetMorePressed(Helmsa::NameOf(type)));
        // The pack on offer is the first item of the purchase. It needs a reward, which the popup
        // shows and reads the id from.
        const PurchaseLevel& pack = _purchases.GetPurchase(PurchaseIdOf(type)).Item(0);
        // The Pregame type makes the popup log a pregame purchase, and name "lobby" as the origin
        // if it has to open the store.
        OpenView(LayerNames::PopupLayer, ViewNames::BuyResources,
                 std::make_shared<BuyResourcePayload>(pack, BuyBoosterPopupType::Pregame));
    }

    IPregameBoostsModel& _boosts;
    IPregameBoostsService& _service;
    ICoinsPurchaseModel& _purchases;
    IAnalyticsService& _analytics;
};

class PregameBoostsPanelView final : public Plinthos::ViewBehaviour<PregameBoostsPanelViewModel> {
    void OnViewModelSet() override {
        for (PregameBoostLayout* layout : _layouts)
            SmartBind(layout->GetButton().Clicked, [this, layout] { Model().OnBoostClicked(layout->Type()); });
        SmartBind(Model().Changed, &PregameBoostsPanelView::ShowBoosts);
        ShowBoosts();
    }

    void ShowBoosts() {
        for (PregameBoostLayout* layout : _layouts)
            layout->Show(Model().GetData(layout->Type()));
    }

    Engine::Refs<PregameBoostLayout> _layouts{this, "layouts"};
};

} // namespace

void PregameBoostLayout::Show(const PregameBoostData& boost) {
    _button->SetInteractable(!boost.Infinity);
    _unlocked->SetActive(!boost.Locked);
    _locked->SetActive(boost.Locked);
    // An infinite boost has the halo without being chosen, and hides the check, the counter and
    // the plus. A limited one that is chosen, with 2 left, shows the halo, the check and the
    // counter.
    _halo->SetActive(boost.Enabled || boost.Infinity);
    _infinity->SetActive(boost.Infinity);
    _check->SetActive(!boost.Infinity && boost.Enabled);
    // With none left the plus covers the count.
    _counter->SetActive(!boost.Infinity);
    _plus->SetActive(!boost.Infinity && boost.Count == 0);
    _count->SetText(std::to_string(boost.Count));
    _neededLevel->SetFormattingArgs(ToTexts(boost.UnlockLevel));
    // Set on each call, also when there is no infinite period. The 0 then replaces the end of an
    // earlier one, so the label keeps no old time.
    _infinityTimer->SetTimerTimestamp(boost.InfinityTimestampUtc.value_or(0));
}

void InstallPregameBoostsPanel(Plinthos::Installer& installer) {
    installer.InstallComponent<PregameBoostLayout>();
    installer.InstallView<PregameBoostsPanelView>();
}

} // namespace Corvantis::Tessary

// The four boost buttons of the HUD. A tap uses a boost, or offers more of one that has run out.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/boost_events.h"
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/boosts/boosts.h"
#include "models/game_field/game_field_model.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/boosts/boost_layout.h"
#include "views/boosts/buy_resources_popup.h"

namespace Corvantis::Tessary {
namespace {

// Turns the state of each boost into a snapshot that its button draws, and a tap into either a use
// or a purchase offer. A change in the count, availability or unlimited state of a boost raises
// one shared event, on which the view redraws all its buttons from fresh snapshots. A tap goes
// from a layout's button to the view model, which reads the state again before it decides. Effects
// are played when the service reports a use, not when the button is tapped.
const char* PurchaseIdOf(BoostType type) {
    // Indexed by the numeric value of the type, counted from 0, so the order must match that of
    // BoostType: the value 2 gives "FAN".
    constexpr const char* Ids[] = {"MAGNET", "BACK", "FAN", "FREEZE"};
    return Ids[static_cast<int>(type)];
}

class BoostsViewModel final : public Plinthos::ViewModel {
public:
    BoostsViewModel(IBoostsModel& boosts, IBoostsService& service, IBoostsConfigModel& config,
                    ICoinsPurchaseModel& purchases, IAnalyticsService& analytics, IGameFieldModel& field)
        : _boosts(boosts), _service(service), _config(config), _purchases(purchases), _analytics(analytics),
          _field(field) {
        for (const BoostType type : Helmsa::EnumValues<BoostType>()) {
            const auto changed = [this] { Changed(); };
            boosts.BoostsCount(type).Bind(this, changed, false);
            boosts.BoostsAvailability(type).Bind(this, changed, false);
            boosts.BoostsUnlimitedState(type).Bind(this, changed, false);
        }
    }

    Helmsa::Event<> Changed;
    Helmsa::Event<BoostType>& BoostUsed() const { return _service.BoostUsed; }

    BoostData Data(BoostType type) const {
        return {
            .Locked = !_boosts.BoostsAvailability(type).Value(),
            .RequiredLevel = _config->GetConfigFor(type).UnlockedLevel,
            .Count = _boosts.BoostsCount(type).Value(),
            .Unlimited = _boosts.BoostsUnlimitedState(type).Value(),
        };
    }

    void UseBoost(BoostType type) {
        const BoostData boost = Data(type);
        if (boost.Locked)
            return;
        // An unlimited boost is used even at a count of 0. Only a limited one that has run out
        // gets as far as the offer.
        if (boost.Unlimited || boost.Count > 0)
            _service.UseBoost(type);
        // Once the level has ended the offer would stand in the way of what follows, the win popup among them.
        else if (_field.IsPlaying().Value())
            OfferMore(type);
    }

private:
    void OfferMore(BoostType type) {
        _analytics.FireEvent(Events::IngameGetMorePressed(Helmsa::NameOf(type)));
        // The first item of the purchase is the pack on offer. The popup reads its reward, so the
        // purchase must have one.
        const PurchaseLevel& pack = _purchases.GetPurchase(PurchaseIdOf(type)).Item(0);
        OpenView(LayerNames::PopupLayer, ViewNames::BuyResources,
                 std::make_shared<BuyResourcePayload>(pack, BuyBoosterPopupType::Ingame));
    }

    IBoostsModel& _boosts;
    IBoostsService& _service;
    IBoostsConfigModel& _config;
    ICoinsPurchaseModel& _purchases;
    IAnalyticsService& _analytics;
    IGameFieldModel& _field;
};

class BoostsView final : public Plinthos::ViewBehaviour<BoostsViewModel> {
    void OnViewModelSet() override {
        for (BoostLayout* layout : _layouts)
            SmartBind(layout->GetButton().Clicked, [this, layout] { Model().UseBoost(layout->Type()); });
        SmartBind(Model().BoostUsed(), &BoostsView::PlayVfx);
        SmartBind(Model().Changed, &BoostsView::ShowBoosts);
        // The event carries no state, so the first picture is drawn directly.
        ShowBoosts();
    }

    void ShowBoosts() {
        for (BoostLayout* layout : _layouts)
            layout->Show(Model().Data(layout->Type()));
    }

    void PlayVfx(BoostType type) {
        // The fan's effect is created at the panel's own node, the magnet's at its button. Other
        // boosts play nothing here.
        if (type == BoostType::Fan)
            _fanVfx.Instantiate(GetNode());
        else if (type == BoostType::Magnet)
            _magnetVfx.Instantiate(*_magnetButton);
    }

    Engine::Refs<BoostLayout> _layouts{this, "layouts"};
    Engine::Ref<Engine::Node> _magnetButton{this, "magnetButton"};
    Engine::Prefab _magnetVfx{this, "magnetVfx"};
    Engine::Prefab _fanVfx{this, "fanVfx"};
};

} // namespace

void BoostLayout::Show(const BoostData& boost) {
    _button->SetInteractable(!boost.Locked);
    _unlocked->SetActive(!boost.Locked);
    _locked->SetActive(boost.Locked);
    _free->SetActive(boost.Unlimited);
    // A limited boost shows either the counter or the plus: a count of 3 gives the counter, 0 the
    // plus. An unlimited one hides both and shows the free mark instead.
    _counter->SetActive(!boost.Unlimited && boost.Count > 0);
    _plus->SetActive(!boost.Unlimited && boost.Count <= 0);
    _count->SetText(std::to_string(boost.Count));
    _neededLevel->SetFormattingArgs(ToTexts(boost.RequiredLevel));
}

void InstallBoostsPanel(Plinthos::Installer& installer) {
    installer.InstallComponent<BoostLayout>();
    installer.InstallView<BoostsView>();
}

} // namespace Corvantis::Tessary

// The button takes taps, and is reported, only once it has appeared.
#include "views/offers/relax_mode_button.h"

#include "core/view_management/view_names.h"
#include "models/game/level_views.h"
#include "models/offers/offers.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "views/store/store_item_view.h"

namespace Corvantis::Tessary {

void RelaxModeButtonViewModel::SetLoseReason(LoseReason reason) {
    _loseReason = reason;
    _offer.ShowedRelaxModeButton();
}

Helmsa::Promise<> RelaxModeButtonViewModel::OnButtonClicked() {
    Plinthos::IViewManager& views = ViewManager();
    co_await _offer.ShowRelaxModeOffer("click", _loseReason);
    if (const auto offer = views.GetView(LayerNames::PopupLayer))
        co_await offer->AwaitDestruction();
    co_await views.Open(LayerNames::PopupLayer, ViewNames::LoseOffer, std::make_shared<LoseOfferPayload>(_loseReason));
}

void RelaxModeButtonView::OnViewModelSet() {
    SmartBind(_button->Clicked, &RelaxModeButtonViewModel::OnButtonClicked);
}

void RelaxModeButtonView::ShowRelaxModeButton(LoseReason reason) {
    if (GetNode().IsActiveSelf())
        return;
    SetActive(true);
    _button->SetInteractable(false);
    BounceIn(*this, _card, _delay).TiedTo(_appearing).OnComplete([this, reason] {
        Model().SetLoseReason(reason);
        _button->SetInteractable(true);
    });
}

void RelaxModeButtonView::HideRelaxModeButton() {
    _appearing.End();
    SetActive(false);
}

void InstallRelaxModeButton(Plinthos::Installer& installer) {
    installer.InstallView<RelaxModeButtonView>();
}

} // namespace Corvantis::Tessary

// The button takes taps, and is reported, only once it has appeared.
#include "views/offers/relax_mode_button.h"

#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "models/game/level_views.h"
#include "models/offers/offers.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {

// Brings the button in with a two-part scaling of its card, and on completion passes on the lose
// reason, reports the button to the offer service and lets it take taps. A tap opens the
// relax-mode offer, waits until the popup is gone and then opens the lose offer with the stored
// reason.
void RelaxModeButtonViewModel::SetLoseReason(LoseReason reason) {
    _loseReason = reason;
    _offer.ShowedRelaxModeButton();
}

Helmsa::Promise<> RelaxModeButtonViewModel::OnButtonClicked() {
    Plinthos::IViewManager& views = ViewManager();
    co_await _offer.ShowRelaxModeOffer("click", _loseReason);
    // With no view in the popup layer there is nothing to wait for, and the lose offer opens
    // straight away.
    if (const auto offer = views.GetView(LayerNames::PopupLayer))
        co_await offer->AwaitDestruction();
    co_await views.Open(LayerNames::PopupLayer, ViewNames::LoseOffer, std::make_shared<LoseOfferPayload>(_loseReason));
}

void RelaxModeButtonView::OnViewModelSet() {
    SmartBind(_button->Clicked, &RelaxModeButtonViewModel::OnButtonClicked);
}

// Asked again while it shows, it plays its entrance again from the start.
void RelaxModeButtonView::ShowRelaxModeButton(LoseReason reason) {
    // Ends an entrance still under way, whose completion would otherwise enable the button in the
    // middle of the new one, and with the earlier reason.
    _appearing.End();
    const RelaxModeOfferAnimationData& data = _relaxModeOfferAnimationData;
    SetActive(true);
    _button->SetInteractable(false);
    _card->SetLocalScale(0);
    _glowVfx->SetLocalScale(0);
    _starVfx->SetLocalScale(0);
    Engine::Sequence(*this)
        .Append(Engine::ScaleTo(_card, data.FirstPartScale, data.FirstPartDuration).SetEase(data.FirstPartCurve))
        .Append(Engine::ScaleTo(_card, data.SecondPartScale, data.SecondPartDuration).SetEase(data.SecondPartCurve))
        .TiedTo(_appearing)
        .OnComplete([this, reason] {
            Model().SetLoseReason(reason);
            _button->SetInteractable(true);
        });
    // Runs beside the sequence and not in it, so a longer glow does not delay the moment when the
    // button takes taps.
    Engine::ScaleTo(_glowVfx, data.GlowVfxScale, data.VfxScaleDuration).TiedTo(_appearing);
    Engine::ScaleTo(_starVfx, data.StarVfxScale, data.VfxScaleDuration).TiedTo(_appearing);
}

void RelaxModeButtonView::HideRelaxModeButton() {
    // An entrance cut short here does not reach its completion, so the button is not reported.
    _appearing.End();
    SetActive(false);
}

void InstallRelaxModeButton(Plinthos::Installer& installer) {
    installer.InstallView<RelaxModeButtonView>();
}

} // namespace Corvantis::Tessary

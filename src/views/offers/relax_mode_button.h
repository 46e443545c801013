// The card below the lose offer that leads back to the relax-mode offer.
#pragma once

#include "engine/ui/controls/button.h"
#include "models/game/lose_reason.h"
#include "plinthos/view_behaviour.h"
#include "views/store/store_animations.h"

namespace Corvantis::Tessary {

class IRelaxModeOfferService;

class RelaxModeButtonViewModel final : public Plinthos::ViewModel {
public:
    explicit RelaxModeButtonViewModel(IRelaxModeOfferService& offer) : _offer(offer) {}

    void SetLoseReason(LoseReason reason);
    /// Puts the offer in the place of the lose offer, which comes back afterwards.
    Helmsa::Promise<> OnButtonClicked();

private:
    IRelaxModeOfferService& _offer;
    LoseReason _loseReason = LoseReason::TimesUp;
};

/// Its node starts inactive.
class RelaxModeButtonView final : public Plinthos::ViewBehaviour<RelaxModeButtonViewModel> {
public:
    /// Does nothing while it is showing. It may be called before the view has its view model.
    void ShowRelaxModeButton(LoseReason reason);
    void HideRelaxModeButton();

private:
    void OnViewModelSet() override;

    /// What pops up; the glow and the stars grow meanwhile.
    Engine::Ref<Engine::Node> _card{this, "card"};
    Engine::Ref<Engine::Node> _glowVfx{this, "glow"};
    Engine::Ref<Engine::Node> _starVfx{this, "stars"};
    Engine::Ref<Engine::Button> _button{this, "buyRelax"};
    const RelaxModeOfferAnimationData& _relaxModeOfferAnimationData = StoreAnimations::RelaxModeOffer;
    Helmsa::Lifetime _appearing;
};

} // namespace Corvantis::Tessary

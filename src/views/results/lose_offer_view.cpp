// Shows the offer for the reason of the loss, and then what giving up would cost.
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/timer_labels.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/ads/ad_reward_button.h"
#include "views/offers/relax_mode_button.h"
#include "views/results/lose_offer_view_model.h"

namespace Corvantis::Tessary {
namespace {

class LoseOfferView final : public Plinthos::ViewBehaviour<LoseOfferViewModel> {
    void OnViewModelSet() override {
        Model().MissOutContainer = _window.Get();
        _title->SetKey(Model().TitleKey());
        _price->SetText(Model().PriceText());
        _additionalTime->SetText(Model().AdditionalTimeStringDesc());

        SmartBind(Model().LoseItemsLayoutActive(), &LoseOfferView::UpdateLayout);
        SmartBind(Model().RelaxModeActive(), &LoseOfferView::UpdateButtons);
        for (const auto& flag :
             {Model().IsRelaxModeOfferButtonActive(), Model().RelaxModeActive(), Model().LoseItemsLayoutActive()})
            SmartBind(flag, &LoseOfferView::UpdateRelaxModeButton);
        SmartBind(Model().IsFree(), &LoseOfferView::UpdateButtons);
        SmartBind(Model().FreeUntilUtc(),
                  [this](std::optional<Ticks> end) { _timer->SetTimerTimestamp(end.value_or(0)); });

        SmartBind(_buy->Clicked, &LoseOfferViewModel::Buy);
        SmartBind(_close->Clicked, &LoseOfferViewModel::OnCloseClicked);
        SmartBind(_tryAgain->Clicked, &LoseOfferViewModel::OnCloseClicked);
        SmartBind(_ad->OnButtonClick, &LoseOfferViewModel::OnAdClicked);
        SmartBind(_ad->OnButtonHide, &LoseOfferViewModel::OnRewardButtonHide);
    }

    void UpdateLayout(bool isShowingLoss) {
        _cleanStashLayout->SetActive(!isShowingLoss && Model().Reason() == LoseReason::StashFull);
        _timesUpLayout->SetActive(!isShowingLoss && Model().Reason() == LoseReason::TimesUp);
        _loseItemsLayout->SetActive(isShowingLoss);
    }

    void UpdateRelaxModeButton() {
        if (Model().IsRelaxModeOfferButtonActive().Value() && !Model().RelaxModeActive().Value() &&
            !Model().LoseItemsLayoutActive().Value())
            _relaxModeButton->ShowRelaxModeButton(Model().Reason());
        else
            _relaxModeButton->HideRelaxModeButton();
    }

    void UpdateButtons() {
        const bool isFree = Model().IsFree().Value();
        const bool isRelaxing = Model().RelaxModeActive().Value();
        _buyTitle->SetText(Model().BuyButtonTitleString());
        _price->SetActive(!isFree);
        _currency->SetActive(!isFree);
        _infinityPanel->SetActive(isFree);
        _adSlot->SetActive(!isRelaxing);
        _tryAgain->SetActive(!isRelaxing && !Model().CanPay());
    }

    Engine::Ref<Engine::Node> _window{this, "window"};
    Engine::Ref<Engine::Label> _title{this, "title"};
    Engine::Ref<Engine::Node> _cleanStashLayout{this, "cleanStash"};
    Engine::Ref<Engine::Node> _timesUpLayout{this, "timesUp"};
    Engine::Ref<Engine::Node> _loseItemsLayout{this, "loseItems"};
    Engine::Ref<Engine::Label> _additionalTime{this, "additionalTime"};
    Engine::Ref<Engine::Button> _buy{this, "buy"};
    Engine::Ref<Engine::Label> _buyTitle{this, "buyTitle"};
    Engine::Ref<Engine::Label> _price{this, "price"};
    Engine::Ref<Engine::Node> _currency{this, "currency"};
    Engine::Ref<Engine::Node> _infinityPanel{this, "infinityPanel"};
    Engine::Ref<Shared::Kestrow::TimerLabel> _timer{this, "infinityPanel"};
    Engine::Ref<Engine::Node> _adSlot{this, "adSlot"};
    Engine::Ref<AdRewardButtonView> _ad{this, "adSlot"};
    Engine::Ref<Engine::Button> _tryAgain{this, "tryAgain"};
    Engine::Ref<RelaxModeButtonView> _relaxModeButton{this, "relaxMode"};
    Engine::Ref<Engine::Button> _close{this, "close"};
};

} // namespace

void InstallLoseOffer(Plinthos::Installer& installer) {
    installer.InstallView<LoseOfferView>(ViewNames::LoseOffer);
}

} // namespace Corvantis::Tessary

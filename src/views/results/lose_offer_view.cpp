// Shows the offer for the reason of the loss, and then what giving up would cost.
#include "core/ui/popups/popup_scaler.h"
#include "core/view_management/view_names.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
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

// The greatest rise of the popup, in its units before the popup scale is applied: at a scale of
// 0.8 it is 120.
constexpr float BottomPadding = 150;

class LoseOfferView final : public Plinthos::ViewBehaviour<LoseOfferViewModel> {
    void OnViewModelSet() override {
        // Must be set before any close press, because OnCloseClicked dereferences it when
        // something is at stake.
        Model().MissOutContainer = _window.Get();
        _title->SetKey(Model().TitleKey());
        _price->SetText(Model().PriceText());
        _additionalTime->SetText(Model().AdditionalTimeStringDesc());

        // Recorded before UpdateLayout is bound, since PlaceWindow measures every rise from this
        // point and returns the window to it.
        _startPosition = _window->AnchoredPosition();
        _buyTitle->SetText(Model().BuyButtonTitleString());
        // One handler serves the three flags. It reads them all afresh from the model, so it does
        // not matter which of them changed.
        for (const auto& flag :
             {Model().LoseItemsLayoutActive(), Model().IsRelaxModeOfferButtonActive(), Model().RelaxModeActive()})
            SmartBind(flag, &LoseOfferView::UpdateLayout);
        // Any change of relax mode takes the give-up button away; at first it is there for a player who cannot pay.
        SmartBind(Model().RelaxModeActive(), [this] { _tryAgain->SetActive(false); });
        // Set after the binding above, so that a first call of that handler cannot undo it.
        _tryAgain->SetActive(!Model().CanPay() && !Model().RelaxModeActive().Value());
        // The one timer has two sources: the cleaning's end in relax mode, the extra time's end
        // otherwise. Each handler checks the mode, so a change in the source not in use does not
        // overwrite the time shown. No end is passed on as 0.
        SmartBind(Model().TimeInfinityCleaning(), [this](std::optional<Ticks> end) {
            if (Model().RelaxModeActive().Value())
                _timer->SetTimerTimestamp(end.value_or(0));
        });
        SmartBind(Model().TimeInfinityExtraTime(), [this](std::optional<Ticks> end) {
            if (!Model().RelaxModeActive().Value())
                _timer->SetTimerTimestamp(end.value_or(0));
        });

        SmartBind(_buy->Clicked, &LoseOfferViewModel::Buy);
        SmartBind(_close->Clicked, &LoseOfferViewModel::OnCloseClicked);
        // Giving up by this button is the same as closing: either one counts as a press in the
        // two-step way out.
        SmartBind(_tryAgain->Clicked, &LoseOfferViewModel::OnCloseClicked);
        SmartBind(_ad->OnButtonClick, &LoseOfferViewModel::OnAdClicked);
        SmartBind(_ad->OnButtonHide, &LoseOfferViewModel::OnRewardButtonHide);
    }

    // At most one of the three layouts shows: the loss layout hides both offers, and otherwise the
    // reason picks one. It can run any number of times, as it derives everything from the model's
    // current values.
    void UpdateLayout() {
        const bool isShowingLoss = Model().LoseItemsLayoutActive().Value();
        const bool isRelaxing = Model().RelaxModeActive().Value();
        _cleanStashLayout->SetActive(!isShowingLoss && Model().Reason() == LoseReason::StashFull);
        _timesUpLayout->SetActive(!isShowingLoss && Model().Reason() == LoseReason::TimesUp);
        _loseItemsLayout->SetActive(isShowingLoss);

        _adSlot->SetActive(!isRelaxing);
        _price->SetActive(!isRelaxing);
        _currency->SetActive(!isRelaxing);
        _infinityPanel->SetActive(isRelaxing);
        // The title may depend on whether the help is free, so it is read again once relax mode is
        // on.
        if (isRelaxing)
            _buyTitle->SetText(Model().BuyButtonTitleString());
        UpdateRelaxModeButton();
    }

    // While the button shows, the popup rises to make room for it.
    void UpdateRelaxModeButton() {
        // _isShowingRelaxModeButton remembers what was last done, so repeated layout updates do
        // not show or hide the button twice. It is changed before PlaceWindow is called, because
        // PlaceWindow reads it both to choose the position and to switch the late updates.
        const bool isOffered = Model().IsRelaxModeOfferButtonActive().Value();
        const bool isRelaxing = Model().RelaxModeActive().Value();
        if (!_isShowingRelaxModeButton) {
            if (!isOffered || isRelaxing)
                return;
            _isShowingRelaxModeButton = true;
            _relaxModeButton->ShowRelaxModeButton(Model().Reason());
            PlaceWindow();
        } else if (!isOffered || isRelaxing || Model().LoseItemsLayoutActive().Value()) {
            _isShowingRelaxModeButton = false;
            _relaxModeButton->HideRelaxModeButton();
            PlaceWindow();
        }
    }

    // The popup never rises off the screen: where the whole rise would take its top out, as on a tablet, it rises to
    // the screen's edge. Its height follows the layout, so it is placed again after every frame while the button shows.
    void OnLateUpdate(float) override { PlaceWindow(); }

    // Turns the frame-by-frame placing on or off first, so the early return for an unmeasured
    // window below still leads to another try next frame.
    void PlaceWindow() {
        WantLateUpdate(_isShowingRelaxModeButton);
        if (!_isShowingRelaxModeButton)
            return _window->SetAnchoredPosition(_startPosition);
        const float scale = _window->Get<PopupScaler>()->Scale().Value();
        const Engine::Rect shown = Engine::ScreenRect(*_window);
        // A window without height on the screen would make the division below meaningless. It
        // stays where it is for this frame.
        if (shown.Height() <= 0)
            return;
        // Turns screen pixels into the units of the anchored position. A window of 1200 units at
        // scale 1 that covers 600 pixels gives 2 units per pixel.
        const float unitsPerPixel = _window->Size().y * scale / shown.Height();
        const float risen = _window->AnchoredPosition().y - _startPosition.y;
        // The room is counted from the start position, so the rise already made is added back.
        // With 2 units per pixel, a screen 1000 high and a top edge at 950, the room is 100 units
        // and the window rises by 100. Next frame the edge is at 1000, and 0 + 100 gives the same
        // answer; without the added part the window would drop back and jump up in turn.
        const float room = (GetWorld().ScreenSize().y - shown.Max.y) * unitsPerPixel + risen;
        // Negative room, when the top is already out at the start position, gives no rise rather
        // than a move down.
        const float rise = std::clamp(room, 0.0f, scale * BottomPadding);
        _window->SetAnchoredPosition({_startPosition.x, _startPosition.y + rise});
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
    // Found under the same name as _adSlot, just as _timer shares its name with _infinityPanel:
    // one node is switched on and off, the other reference reaches the component on it.
    Engine::Ref<AdRewardButtonView> _ad{this, "adSlot"};
    Engine::Ref<Engine::Button> _tryAgain{this, "tryAgain"};
    Engine::Ref<RelaxModeButtonView> _relaxModeButton{this, "relaxMode"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    bool _isShowingRelaxModeButton = false;
    Engine::Vec2 _startPosition{0};
};

} // namespace

void InstallLoseOffer(Plinthos::Installer& installer) {
    installer.InstallView<LoseOfferView>(ViewNames::LoseOffer);
}

} // namespace Corvantis::Tessary

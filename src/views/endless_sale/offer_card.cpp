// An offer's rewards, its price or cooldown and its lock, in the narrow card and in the wide one.
#include "views/endless_sale/offer_card.h"

#include "core/localization/localization_model.h"
#include "core/ui/overlays/toast_service.h"
#include "core/ui/styles/style_names.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "kestrow/timer_labels.h"
#include "models/purchase/purchase.h"
#include "plinthos/installer.h"
#include "views/reward/reward_view.h"

namespace Corvantis::Tessary {

using Engine::Node;
using Engine::Tween;

EndlessSaleRewardItemViewModel::EndlessSaleRewardItemViewModel(std::shared_ptr<EndlessSaleRewardItemPayload> payload,
                                                               ILocalizationModel& localization,
                                                               IPurchaseService& purchases, IToastService& toasts)
    : _payload(std::move(payload)), _localization(localization), _purchases(purchases), _toasts(toasts) {}

// Free and ad offers take a localized label, while a paid offer shows whatever price the purchase
// service gives for its in-app id.
std::string EndlessSaleRewardItemViewModel::PriceText() const {
    switch (Offer().PriceType()) {
    case EndlessSalePriceType::Free: return _localization.GetLocalizedString("ENDLESS_SALE_PRICE_FREE");
    case EndlessSalePriceType::Reward: return _localization.GetLocalizedString("ENDLESS_SALE_PRICE_REWARD");
    case EndlessSalePriceType::Paid: return _purchases.GetPrice(Offer().InAppId());
    }
    // Reached only by a price type that none of the cases names, and shown as it stands, without
    // localization.
    return "Unknown";
}

// The wide layout ignores isNext and is Brown throughout; in the narrow one the next offer is
// GreenDark and the others are Blue.
std::string EndlessSaleRewardItemViewModel::TextStyle(bool isNext) const {
    return Sale().IsFullLayout() ? "Brown" : isNext ? "GreenDark" : "Blue";
}

// A locked card's button stays interactable, since UpdateButton turns it off only for a cooldown
// or a wait for an ad, so its clicks arrive here and are answered with a toast.
void EndlessSaleRewardItemViewModel::ClaimButtonClick() {
    if (Offer().IsNext().Value())
        OnClaimClicked();
    else
        _toasts.ShowToast("TOAST_ENDLESS_SALE_UNLOCK_PREVIOUS");
}

// Indexes follow the order of the offer's rewards. Before CreateRewardItems has run the list is
// empty, and at() throws for any index.
Node& EndlessSaleRewardItemViewModel::GetRewardRectTransformAtIndex(std::size_t index) const {
    return *_rewards.at(index)->SelfRectTransform;
}

// Needs SetCard to have run, and should run once per card: a second call would append the same
// rewards again and bind a second handler.
void EndlessSaleRewardItemViewModel::CreateRewardItems() {
    const std::vector<Reward>& rewards = Offer().Rewards();
    // The card must answer one parent per reward, in the same order, because the loop indexes
    // parents without a check.
    const std::vector<Node*> parents = _card->MakeRoomForRewards(static_cast<int>(rewards.size()));
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        _rewards.push_back(CreateSubView<RewardViewModel>(ViewNames::RewardLayoutView, *parents[i]));
        _rewards.back()->SetReward(rewards[i]);
    }
    // Bound after the loop, so that the handler finds the whole list of rewards whenever it runs.
    Offer().IsNext().Bind(this, [this](bool isNext) {
        for (const auto& reward : _rewards)
            reward->SetTextStyle(TextStyle(isNext));
    });
}

Tween EndlessSaleRewardItemViewModel::AnimateHide() {
    return _card->Hide().OnComplete([this] { Close(); });
}

Tween EndlessSaleRewardItemViewModel::AnimateMove(const Node& slot, bool willBeNext) {
    const Tween move = _card->MoveTo(slot, willBeNext);
    // Only a card that becomes next changes its amounts' color, in step with the move. The target
    // style is asked for with true instead of being read from IsNext, so the fade does not depend
    // on when the model moves on.
    if (willBeNext)
        for (const auto& reward : _rewards)
            reward->AnimateTextStyle(TextStyle(true), move.Duration());
    return move;
}

namespace {

class BaseEndlessSaleRewardItemView : public Plinthos::ViewBehaviour<EndlessSaleRewardItemViewModel>,
                                      public IOfferCard {
protected:
    virtual const char* GetBackgroundStyleName(bool isNext) const = 0;

    /// Few rewards are shown large, and many shrink until they fit.
    void Fit(Node& line, int count) const {
        const float needed = _rewardWidth * static_cast<float>(std::max(count, 1));
        line.SetLocalScale(std::min(*_largestRewardScale, line.Size().x / needed));
    }

    Engine::Ref<Node> _oneLine{this, "oneLine"};

private:
    void OnViewModelSet() override {
        // The view model reaches its view through this pointer, which is null until now, so
        // placing, animating and creating rewards must all wait for it.
        Model().SetCard(*this);
        SmartBind(_claimButton->Clicked, &EndlessSaleRewardItemViewModel::ClaimButtonClick);
        SmartBind(Model().Sale().ClaimCooldownFinished, [this] { UpdateVisual(); });
        SmartBind(Model().Offer().IsNext(), [this](bool) { UpdateVisual(); }, false);
        SmartBind(Model().IsAdRotatorShown(), [this](bool) { UpdateVisual(); });
    }

    // Redraws everything from the model's current values and takes nothing from the event that
    // caused it, so the triggers may come in any order.
    void UpdateVisual() {
        const EndlessSaleRewardItem& offer = Model().Offer();
        const bool isNext = offer.IsNext().Value();
        // MoveTo leaves this overlay visible in the next offer's style. Once IsNext is true the
        // background below takes that same style, so hiding the overlay here does not change the
        // picture.
        _unlocking->GetNode().SetActive(false);
        _background->SetStyle(GetBackgroundStyleName(isNext));
        _lock->SetActive(!isNext);
        _highlight->SetActive(isNext);

        const EndlessSaleModel::Timer cooldown = Model().Sale().CooldownOf(offer.PriceType());
        // A cooldown is looked up by price type, but only the next offer shows it; a locked offer
        // of the same type keeps its price and its clickable button.
        const bool isInCooldown = isNext && cooldown.Value();
        _timer->GetNode().SetActive(isInCooldown);
        isInCooldown ? _timer->Init(cooldown) : _timer->Deinit();
        UpdateButton(offer.PriceType() == EndlessSalePriceType::Reward, isInCooldown);
    }

    void UpdateButton(bool isAd, bool isInCooldown) {
        using namespace ClaimButtonStyleNames;
        const bool isWaitingForAd = Model().IsAdRotatorShown().Value();
        _priceStyle->SetStyle(isAd ? "Brown" : "Green");
        _price->SetText(Model().PriceText());
        _price->GetNode().SetActive(!isInCooldown);
        // An ad offer shows either the icon or the rotator, never both, and other offers show
        // neither.
        _adIcon->SetActive(isAd && !isWaitingForAd);
        _adRotator->SetActive(isAd && isWaitingForAd);
        _claimButton->SetInteractable(!isInCooldown && !isWaitingForAd);
        // A cooldown outranks the price type. Waiting for an ad disables the button but leaves its
        // face as it was.
        _buttonStyle->SetStyle(isInCooldown ? Locked : isAd ? AvailableByAd : Available);
    }

    Node& Rect() override { return GetNode(); }
    void StandOn(const Node& slot) override { GetNode().SetLocalPosition(PlaceOf(slot)); }
    Tween Hide() override { return ScaleTo(GetNode(), 0.0f, _animDuration).SetEase(_hideEase); }
    Tween Show() override { return ScaleTo(GetNode(), 1.0f, _animDuration).From(0.0f).SetEase(_showEase); }

    Tween MoveTo(const Node& slot, bool willBeNext) override {
        const Tween move =
            Sequence(*this).Append(LocalMoveTo(GetNode(), PlaceOf(slot), _animDuration).SetEase(_moveEase));
        // A card that stays locked just slides; the overlay and the lock are left alone.
        if (!willBeNext)
            return move;
        _unlockingStyle->SetStyle(GetBackgroundStyleName(true));
        _unlocking->GetNode().SetActive(true);
        // The fade runs alongside the move, and the lock breaks only after both.
        return move.Join(FadeTo(*_unlocking, 1, _animDuration).From(0.0f)).AppendCallback([this] { BreakLock(); });
    }

    // Hides the lock ahead of the next redraw and puts the effect where it stood.
    void BreakLock() {
        _lock->SetActive(false);
        _lockEffect.Instantiate(GetNode()).SetWorldPosition(_lock->WorldPosition());
    }

    // Slots may hang under another parent, so their world position is converted to the space of
    // this card's parent, which SetLocalPosition works in. The card must therefore have a parent.
    Engine::Vec3 PlaceOf(const Node& slot) const {
        return GetNode().Parent()->InverseTransformPoint(slot.WorldPosition());
    }

    Engine::Ref<Engine::Button> _claimButton{this, "buy"};
    Engine::Ref<BaseStyle> _buttonStyle{this, "buttonFace"};
    Engine::Ref<Engine::Label> _price{this, "price"};
    Engine::Ref<BaseStyle> _priceStyle{this, "price"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timer{this, "cooldown"};
    Engine::Ref<Node> _adIcon{this, "adIcon"};
    Engine::Ref<Node> _adRotator{this, "adRotator"};
    Engine::Ref<BaseStyle> _background{this, "background"};
    Engine::Ref<Engine::Image> _unlocking{this, "unlocking"};
    Engine::Ref<BaseStyle> _unlockingStyle{this, "unlocking"};
    Engine::Ref<Node> _highlight{this, "highlight"};
    Engine::Ref<Node> _lock{this, "lock"};
    Engine::Prefab _lockEffect{this, "lockEffect"};
    Engine::Param<float> _rewardWidth{this, "rewardWidth", 132};
    Engine::Param<float> _largestRewardScale{this, "largestRewardScale", 1.4f};
    Engine::Param<float> _animDuration{this, "animDuration", 0.5f};
    Engine::Param<Engine::Ease> _moveEase{this, "moveEase", Engine::Ease::InOutSine};
    Engine::Param<Engine::Ease> _hideEase{this, "hideEase", Engine::Ease::InOutSine};
    Engine::Param<Engine::Ease> _showEase{this, "showEase", Engine::Ease::InOutSine};
};

class EndlessSaleFullRewardItemView final : public BaseEndlessSaleRewardItemView {
    const char* GetBackgroundStyleName(bool) const override { return "default"; }

    std::vector<Node*> MakeRoomForRewards(int count) override {
        Fit(*_oneLine, count);
        // Every reward gets the same parent, however many there are.
        return std::vector<Node*>(count, _oneLine.Get());
    }
};

class EndlessSaleHalfRewardItemView final : public BaseEndlessSaleRewardItemView {
    static constexpr int MostOnOneLine = 4;

    const char* GetBackgroundStyleName(bool isNext) const override {
        return isNext ? "start_bundle" : "legendary_bundle";
    }

    std::vector<Node*> MakeRoomForRewards(int count) override {
        if (count <= MostOnOneLine) {
            Fit(*_oneLine, count);
            return std::vector<Node*>(count, _oneLine.Get());
        }
        // The first line is the longer one: five rewards split into 3 and 2, six into 4 and 2,
        // eight into 5 and 3.
        const int onFirstLine = count / 2 + 1;
        // Both lines share one scale, set by the longer. Five rewards put only 3 on it but are
        // scaled as if for 4, so they do not come out larger than four on one line of the same
        // width.
        Fit(*_twoLines, std::max(onFirstLine, MostOnOneLine));
        std::vector<Node*> parents(onFirstLine, _firstLine.Get());
        // Here count is at least 5 and exceeds the first line's share, so resize only appends, and
        // rewards fill the first line before the second.
        parents.resize(count, _secondLine.Get());
        return parents;
    }

    Engine::Ref<Node> _twoLines{this, "twoLines"};
    Engine::Ref<Node> _firstLine{this, "firstLine"};
    Engine::Ref<Node> _secondLine{this, "secondLine"};
};

} // namespace

void InstallEndlessSaleOfferCards(Plinthos::Installer& installer) {
    installer.InstallView<EndlessSaleHalfRewardItemView>(ViewNames::EndlessSaleHalfRewardItemView);
    installer.InstallView<EndlessSaleFullRewardItemView>(ViewNames::EndlessSaleFullRewardItemView);
}

} // namespace Corvantis::Tessary

// One offer in the sale's window, as the window and the claim see it.
#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "models/endless_sale/endless_sale.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class ILocalizationModel;
class IPurchaseService;
class IToastService;
class RewardViewModel;

struct EndlessSaleRewardItemPayload : Plinthos::IPayload {
    EndlessSaleRewardItemPayload(std::shared_ptr<EndlessSaleModel> sale, SaleOfferPtr offer)
        : Sale(std::move(sale)), Offer(std::move(offer)) {}

    std::shared_ptr<EndlessSaleModel> Sale;
    SaleOfferPtr Offer;
};

/// What a card's view does for its view model.
class IOfferCard {
public:
    virtual ~IOfferCard() = default;

    virtual Engine::Node& Rect() = 0;
    /// Arranges the card for that many rewards, and answers the parent of each.
    virtual std::vector<Engine::Node*> MakeRoomForRewards(int count) = 0;
    virtual void StandOn(const Engine::Node& slot) = 0;
    virtual Engine::Tween Hide() = 0;
    virtual Engine::Tween Show() = 0;
    virtual Engine::Tween MoveTo(const Engine::Node& slot, bool willBeNext) = 0;
};

/// Nothing that reaches the view may be called once it is destroyed.
class EndlessSaleRewardItemViewModel final : public Plinthos::ViewModel {
public:
    EndlessSaleRewardItemViewModel(std::shared_ptr<EndlessSaleRewardItemPayload> payload,
                                   ILocalizationModel& localization, IPurchaseService& purchases,
                                   IToastService& toasts);

    /// Only the offer at the head of the queue raises it.
    Helmsa::Event<> OnClaimClicked;

    EndlessSaleModel& Sale() const { return *_payload->Sale; }
    const EndlessSaleRewardItem& Offer() const { return *_payload->Offer; }
    std::string PriceText() const;
    /// Of the amounts, here and as they float away.
    std::string TextStyle(bool isNext) const;
    Helmsa::IBindable<bool> IsAdRotatorShown() const { return _isAdRotatorShown; }
    void SetAdRotatorShown(bool isShown) { _isAdRotatorShown.SetValue(isShown); }
    void ClaimButtonClick();

    void SetCard(IOfferCard& card) { _card = &card; }
    Engine::Node& SelfRectTransform() const { return _card->Rect(); }
    Engine::Node& GetRewardRectTransformAtIndex(std::size_t index) const;
    void SetPositionByContainer(const Engine::Node& slot) { _card->StandOn(slot); }
    void CreateRewardItems();

    /// Closes the card at its end.
    Engine::Tween AnimateHide();
    Engine::Tween AnimateShow() { return _card->Show(); }
    Engine::Tween AnimateMove(const Engine::Node& slot, bool willBeNext);

private:
    std::shared_ptr<EndlessSaleRewardItemPayload> _payload;
    ILocalizationModel& _localization;
    IPurchaseService& _purchases;
    IToastService& _toasts;
    IOfferCard* _card = nullptr;
    std::vector<std::shared_ptr<RewardViewModel>> _rewards;
    Helmsa::Mutable<bool> _isAdRotatorShown;
};

using OfferCardPtr = std::shared_ptr<EndlessSaleRewardItemViewModel>;

} // namespace Corvantis::Tessary

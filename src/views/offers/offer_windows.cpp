// The three offers. Each is a store window with its own entrance, and its own idea of what follows a purchase.
#include "core/view_management/view_names.h"
#include "engine/scene/scheduler.h"
#include "engine/tween/tweens.h"
#include "helmsa/logger.h"
#include "models/offers/offers.h"
#include "plinthos/installer.h"
#include "views/store/store_window_view.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using PayloadPtr = std::shared_ptr<StoreWindowPayload>;

// Sells the three offers through one shared store window, whose base classes supply the items, the
// cards and the purchase. Each view model overrides OnPurchaseEnded: the special offer stays open
// after a failed purchase, while the other two close whatever the outcome. Each view runs the base
// OnViewModelSet before adding its own part. Two of them then play a timed entrance as a
// coroutine, whose waits are tied to the scope from Bound(), and which gives up at the start if
// CloseIfBare reports true.
class SpecialOfferViewModel final : public StoreWindowViewModel {
public:
    SpecialOfferViewModel(PayloadPtr payload, StoreWindowServices& services, ISpecialOfferService& offer)
        : StoreWindowViewModel(std::move(payload), services), _offer(offer) {}

    Helmsa::IBindable<std::string> PriceLocalizedText() const {
        // Follows the item list as it changes. An empty list gives an empty text, which also keeps
        // items[0] from being read when there is none.
        return StoreItemModels().ConvertTo([](const StoreItems& items) { return items.empty() ? "" : items[0].Price; });
    }

    void OnBuyButtonClicked() {
        // With no items, or with two or more, nothing is bought and the error is logged, since the
        // one button cannot say which item is meant.
        if (const StoreItems items = StoreItemModels().Value(); items.size() == 1)
            Purchase(items[0]);
        else
            Helmsa::Logger::LogError("The special offer must have exactly one item.");
    }

private:
    void OnOpenedInternal() override {
        StoreWindowViewModel::OnOpenedInternal();
        _offer.CountSpecialOfferShown();
    }

    void OnPurchaseEnded(const StoreItemModel& item, bool isBought) override {
        // A purchase that did not go through leaves the window open, so the player can try again
        // or close it.
        if (!isBought)
            return;
        ShowWhatArrived(item);
        Close();
    }

    ISpecialOfferService& _offer;
};

class SpecialOfferView final : public StoreWindowBaseView<SpecialOfferViewModel> {
    void OnViewModelSet() override {
        StoreWindowBaseView::OnViewModelSet();
        SmartBind(Model().PriceLocalizedText(), [this](const std::string& price) { _price->SetText(price); });
        SmartBind(_buy->Clicked, &SpecialOfferViewModel::OnBuyButtonClicked);
    }

    Ref<Button> _buy{this, "buy"};
    // Has the same name as the button above; the two references differ in the component they ask
    // for.
    Ref<Label> _price{this, "buy"};
};

class NoAdsOfferViewModel final : public StoreWindowViewModel {
public:
    NoAdsOfferViewModel(PayloadPtr payload, StoreWindowServices& services, INoAdsOfferService& offer)
        : StoreWindowViewModel(std::move(payload), services), _offer(offer) {}

private:
    void OnPurchaseEnded(const StoreItemModel& item, bool isBought) override {
        if (isBought) {
            // The item has to be stored first, because the call that animates the rewards is given
            // none.
            _offer.SetStoreItem(item);
            _offer.AnimateCollectNoAdsRewards();
        }
        // Outside the condition, so a failed purchase closes this offer too.
        OnClickClose();
    }

    INoAdsOfferService& _offer;
};

/// The two choices pop up one after the other, and then the word between them shows. The close button works all the
/// while.
class NoAdsOfferView final : public StoreWindowBaseView<NoAdsOfferViewModel> {
    static constexpr std::size_t FirstNoAdsBundleIndex = 0;
    static constexpr std::size_t SecondNoAdsBundleIndex = 1;

    void OnViewModelSet() override {
        StoreWindowBaseView::OnViewModelSet();
        ShowNoAdsOffer(Bound());
    }

    Helmsa::Promise<> ShowNoAdsOffer(Helmsa::Scope whileBound) {
        if (CloseIfBare())
            co_return;
        const NoAdsOfferAnimationData& data = _noAdsOfferAnimationData;
        // The cards are shrunk before the first wait; otherwise they would stand at their usual
        // size until their turn to bounce.
        for (StoreItemView* card : Cards())
            card->SetStartScale(data.StartScale);
        co_await GetScheduler().Delay(whileBound, data.FisrtDelayAnimation);
        Cards()[FirstNoAdsBundleIndex]->AnimateBounceBundle();
        co_await GetScheduler().Delay(whileBound, data.SecondDelayAnimation);
        // With one card, 1 <= 1 ends the entrance here: there is no second card to bounce, and no
        // pair for the word to stand between. With two cards it goes on.
        if (Cards().size() <= SecondNoAdsBundleIndex)
            co_return;
        Cards()[SecondNoAdsBundleIndex]->AnimateBounceBundle();
        co_await GetScheduler().Delay(whileBound, data.ThirdDelayAnimation);
        FadeTo(*_orText, data.FadeOrTextValue, data.FadeOrTextDuration).TiedTo(whileBound);
    }

    /// Starts unseen, in its template.
    Ref<CanvasGroup> _orText{this, "or"};
    const NoAdsOfferAnimationData& _noAdsOfferAnimationData = StoreAnimations::NoAdsOffer;
};

class RelaxModeOfferViewModel final : public StoreWindowViewModel {
public:
    RelaxModeOfferViewModel(PayloadPtr payload, StoreWindowServices& services, IRelaxModeOfferService& offer)
        : StoreWindowViewModel(std::move(payload), services), _offer(offer) {}

private:
    void OnPurchaseEnded(const StoreItemModel&, bool) override { OnClickClose(); }
    // The service is told here and not in OnPurchaseEnded, which does no more than ask for the
    // close.
    void OnLeaving() override { _offer.CloseShowRelaxModeOffer(); }

    IRelaxModeOfferService& _offer;
};

/// The perks of the offer appear one by one, the first two in glows of their own size and the third in the card's.
/// The offer cannot be closed until all three are there.
class RelaxModeOfferView final : public StoreWindowBaseView<RelaxModeOfferViewModel> {
    static constexpr std::size_t FirstIndex = 0;
    static constexpr std::size_t SecondIndex = 1;
    static constexpr std::size_t ThirdIndex = 2;

    void OnViewModelSet() override {
        StoreWindowBaseView::OnViewModelSet();
        ShowPerks(Bound());
    }

    Helmsa::Promise<> ShowPerks(Helmsa::Scope whileBound) {
        if (CloseIfBare())
            co_return;
        const RelaxModeOfferAnimationData& data = _relaxModeOfferAnimationData;
        StoreItemView& card = *Cards().front();
        // Comes after the CloseIfBare check, and no return lies between here and the line that
        // enables the button again. An early return added in between would leave the player
        // without a close button.
        CloseButton().SetInteractable(false);
        card.SetStartRewardsScale(data.StartScale);
        co_await GetScheduler().Delay(whileBound, data.StartDelay);
        card.AnimateBounceStoreItemObject(FirstIndex, data.GlowBundleVfxScale, data.StarBundleVfxScale);
        co_await GetScheduler().Delay(whileBound, data.FirstDelayAnimation);
        card.AnimateBounceStoreItemObject(SecondIndex, data.GlowBundleVfxScale, data.StarBundleVfxScale);
        co_await GetScheduler().Delay(whileBound, data.SecondDelayAnimation);
        card.AnimateBounceStoreItemObject(ThirdIndex, 0, 0);
        // The second delay is used twice. With delays of 0.5, 0.3 and 0.2 seconds the perks bounce
        // at 0.5, 0.8 and 1.0, and the close button works from 1.2.
        co_await GetScheduler().Delay(whileBound, data.SecondDelayAnimation);
        CloseButton().SetInteractable(true);
    }

    const RelaxModeOfferAnimationData& _relaxModeOfferAnimationData = StoreAnimations::RelaxModeOffer;
};

} // namespace

void InstallOfferWindows(Plinthos::Installer& installer) {
    installer.InstallView<SpecialOfferView>(ViewNames::SpecialOffer);
    installer.InstallView<NoAdsOfferView>(ViewNames::NoAdsOffer);
    installer.InstallView<RelaxModeOfferView>(ViewNames::RelaxModeOffer);
}

} // namespace Corvantis::Tessary

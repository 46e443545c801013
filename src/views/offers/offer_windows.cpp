// The three offers. Each is a store window with its own entrance, and its own idea of what follows a purchase.
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "helmsa/logger.h"
#include "models/offers/offers.h"
#include "plinthos/installer.h"
#include "views/store/store_window_view.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using PayloadPtr = std::shared_ptr<StoreWindowPayload>;

class SpecialOfferViewModel final : public StoreWindowViewModel {
public:
    SpecialOfferViewModel(PayloadPtr payload, StoreWindowServices& services, ISpecialOfferService& offer)
        : StoreWindowViewModel(std::move(payload), services), _offer(offer) {}

    Helmsa::IBindable<std::string> PriceLocalizedText() const {
        return StoreItemModels().ConvertTo([](const StoreItems& items) { return items.empty() ? "" : items[0].Price; });
    }

    void OnBuyButtonClicked() {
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
        for (StoreItemView* card : Cards())
            card->BounceRewards(_startDelay, _interval);
    }

    Ref<Button> _buy{this, "buy"};
    Ref<Label> _price{this, "buy"};
    Param<float> _startDelay{this, "startDelay", 0.2f};
    Param<float> _interval{this, "interval", 0.07f};
};

class NoAdsOfferViewModel final : public StoreWindowViewModel {
public:
    NoAdsOfferViewModel(PayloadPtr payload, StoreWindowServices& services, INoAdsOfferService& offer)
        : StoreWindowViewModel(std::move(payload), services), _offer(offer) {}

private:
    void OnPurchaseEnded(const StoreItemModel& item, bool isBought) override {
        if (isBought) {
            _offer.SetStoreItem(item);
            _offer.AnimateCollectNoAdsRewards();
        }
        OnClickClose();
    }

    INoAdsOfferService& _offer;
};

class NoAdsOfferView final : public StoreWindowBaseView<NoAdsOfferViewModel> {
    void OnViewModelSet() override {
        StoreWindowBaseView::OnViewModelSet();
        float delay = _startDelay;
        for (StoreItemView* card : Cards()) {
            card->BounceCard(delay);
            delay += _interval;
        }
        _or->SetAlpha(0);
        if (Cards().size() > 1)
            FadeTo(*_or, 1, _orFadeTime).SetDelay(delay);
    }

    Ref<CanvasGroup> _or{this, "or"};
    Param<float> _startDelay{this, "startDelay", 0.15f};
    Param<float> _interval{this, "interval", 0.18f};
    Param<float> _orFadeTime{this, "orFadeTime", 0.25f};
};

class RelaxModeOfferViewModel final : public StoreWindowViewModel {
public:
    RelaxModeOfferViewModel(PayloadPtr payload, StoreWindowServices& services, IRelaxModeOfferService& offer)
        : StoreWindowViewModel(std::move(payload), services), _offer(offer) {}

private:
    void OnPurchaseEnded(const StoreItemModel&, bool) override { OnClickClose(); }
    void OnLeaving() override { _offer.CloseShowRelaxModeOffer(); }

    IRelaxModeOfferService& _offer;
};

/// It cannot be closed until its rewards have all appeared.
class RelaxModeOfferView final : public StoreWindowBaseView<RelaxModeOfferViewModel> {
    void OnViewModelSet() override {
        StoreWindowBaseView::OnViewModelSet();
        if (Cards().empty())
            return;
        CloseButton().SetInteractable(false);
        Delay(Cards().front()->BounceRewards(_startDelay, _interval)).OnSuccess([this] {
            CloseButton().SetInteractable(true);
        });
    }

    Param<float> _startDelay{this, "startDelay", 0.25f};
    Param<float> _interval{this, "interval", 0.25f};
};

} // namespace

void InstallOfferWindows(Plinthos::Installer& installer) {
    installer.InstallView<SpecialOfferView>(ViewNames::SpecialOffer);
    installer.InstallView<NoAdsOfferView>(ViewNames::NoAdsOffer);
    installer.InstallView<RelaxModeOfferView>(ViewNames::RelaxModeOffer);
}

} // namespace Corvantis::Tessary

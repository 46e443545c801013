// Sells a pack of one boost for coins, or gives one of it for an ad.
#include "views/boosts/buy_resources_popup.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/analytics/events/boost_events.h"
#include "core/analytics/events/store_events.h"
#include "core/ui/decor/reward_animation.h"
#include "core/view_management/popup_history.h"
#include "core/view_management/view_names.h"
#include "models/levels/levels.h"
#include "models/rewards/rewards.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "views/ads/ad_reward_button.h"
#include "views/reward/reward_view.h"

namespace Corvantis::Tessary {
namespace {

// Runs a popup around one payload, which holds the pack, its texts and the kind of panel that
// opened it. Buying closes the popup, or opens the store when the purchase fails. An ad that earns
// its reward collects a single unit and then shows a reveal, whose callback closes the popup.
// Buying, watching and closing share one busy check, so a tap during an ad or while the popup
// closes does nothing.
constexpr float BonusReward = 1;

class BuyResourcesPopupViewModel final : public Plinthos::ViewModel {
public:
    BuyResourcesPopupViewModel(std::shared_ptr<BuyResourcePayload> payload, ICoinsPurchaseService& purchases,
                               IRewardsService& rewards, IStoreService& store, IAdService& ads, IPopupHistory& history,
                               ILevelModel& levels, IAnalyticsService& analytics)
        : _payload(std::move(payload)), _purchases(purchases), _rewards(rewards), _store(store), _ads(ads),
          _history(history), _levels(levels), _analytics(analytics) {}

    const BuyResourcePayload& Offer() const { return *_payload; }
    // Relies on the payload's rule that its purchase has a reward. The view already reads it while
    // it is being bound.
    const Reward& Pack() const { return _payload->Purchase.Reward.value(); }

    Helmsa::Promise<> OnBuyClicked() {
        if (IsBusy())
            co_return;
        const PurchaseLevel& purchase = _payload->Purchase;
        const bool isIngame = _payload->Type == BuyBoosterPopupType::Ingame;
        // The attempt itself decides the branch, with no separate look at the balance beforehand.
        // A failure is logged as a lack of coins and leads to the store, which is told "game" or
        // "lobby" according to the panel that made the offer.
        if (_purchases.TryMakePurchase(purchase.Id, purchase.Level)) {
            _analytics.FireEvent(isIngame ? Events::IngameGetMoreBought(purchase.Id)
                                          : Events::PregameGetMoreBought(purchase.Id));
            co_await OnCloseClicked();
        } else {
            _analytics.FireEvent(Events::NotEnoughCoins(_levels.CurrentLevelNumber()));
            co_await _store.OpenStore(Paywalls::CoinsLack, isIngame ? "game" : "lobby");
        }
    }

    /// True when the boost was earned.
    Helmsa::Promise<bool> TryGetRewardByAd() {
        if (IsBusy())
            co_return false;
        _analytics.FireEvent(Events::AdRewardedButtonClick(Pack().Id));
        // Kept in the field and not in a local, because IsBusy looks at it: until the ad ends, a
        // second tap starts no other ad, and buying and closing are ignored.
        _ad = _ads.ShowRewarded(Pack().Id);
        if (!co_await _ad)
            co_return false;

        // Collected before the caller shows the reveal, so the reward does not depend on the
        // animation being played to its end.
        _rewards.CollectReward({Pack().Id, BonusReward});
        _analytics.FireEvent(Events::AdRewardedGranted(Pack().Id));
        co_return true;
    }

    Helmsa::Promise<> OnCloseClicked() {
        if (IsBusy())
            co_return;
        // The history is asked for the previous popup only after this one has finished closing.
        co_await Close();
        co_await _history.OpenPrevious();
    }

    void OnRewardButtonHide() { _analytics.FireEvent(Events::AdRewardedButtonHidden(Pack().Id)); }

private:
    bool IsBusy() const { return IsClosing() || _ad.IsPending(); }

    std::shared_ptr<BuyResourcePayload> _payload;
    ICoinsPurchaseService& _purchases;
    IRewardsService& _rewards;
    IStoreService& _store;
    IAdService& _ads;
    IPopupHistory& _history;
    ILevelModel& _levels;
    IAnalyticsService& _analytics;
    Helmsa::Promise<bool> _ad;
};

class BuyResourcesPopupView final : public Plinthos::ViewBehaviour<BuyResourcesPopupViewModel> {
    void OnViewModelSet() override {
        const BuyResourcePayload& offer = Model().Offer();
        _title->SetKey(offer.TitleLocaleKey);
        _description->SetKey(offer.DescriptionLocaleKey);
        _price->SetText(std::to_string(offer.Purchase.Price));
        _pack->SetReward(Model().Pack());
        // The reveal shows the same single unit that the ad grants, not the size of the pack on
        // sale. Its callback takes the same way out as the close button, busy check included.
        _reveal->Init({Model().Pack().Id, BonusReward}, [this] { Model().OnCloseClicked(); });

        SmartBind(_buy->Clicked, &BuyResourcesPopupViewModel::OnBuyClicked);
        SmartBind(_close->Clicked, &BuyResourcesPopupViewModel::OnCloseClicked);
        SmartBind(_ad->OnButtonClick, &BuyResourcesPopupView::WatchAd);
        SmartBind(_ad->OnButtonHide, &BuyResourcesPopupViewModel::OnRewardButtonHide);
    }

    Helmsa::Promise<> WatchAd() {
        // False stands for a busy popup as well as for an ad that earned nothing. In both cases
        // the popup stays as it is.
        if (co_await Model().TryGetRewardByAd())
            _reveal->Show();
    }

    Engine::Ref<Engine::Label> _title{this, "title"};
    Engine::Ref<Engine::Label> _description{this, "description"};
    Engine::Ref<Engine::Label> _price{this, "price"};
    Engine::Ref<RewardView> _pack{this, "pack"};
    Engine::Ref<RewardAnimationComponent> _reveal{this, "reveal"};
    Engine::Ref<Engine::Button> _buy{this, "buy"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<AdRewardButtonView> _ad{this, "ad"};
};

} // namespace

// Both boost panels open the popup by this name and pass a BuyResourcePayload, from which the view
// model is constructed.
void InstallBuyResourcesPopup(Plinthos::Installer& installer) {
    installer.InstallView<BuyResourcesPopupView>(ViewNames::BuyResources);
}

} // namespace Corvantis::Tessary

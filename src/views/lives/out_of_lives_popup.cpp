// Offers a full refill for coins or one life for an ad.
#include "views/lives/out_of_lives_popup.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/ad_events.h"
#include "core/view_management/view_names.h"
#include "engine/ui/label.h"
#include "kestrow/timer_labels.h"
#include "models/coins/coins_purchases.h"
#include "models/lives/lives.h"
#include "models/store/store.h"
#include "plinthos/installer.h"
#include "views/ads/ad_reward_button.h"

namespace Corvantis::Tessary {
namespace {

// The same pair goes to the ad call and to each ad event here, so that a click, a hide and a grant
// can be matched.
constexpr const char* LivesRewardType = "lives";
constexpr const char* LivesItemData = "single_live";

class OutOfLivesPopupViewModel final : public Plinthos::ViewModel {
public:
    OutOfLivesPopupViewModel(std::shared_ptr<OutOfLivesPopupPayload> payload, ILivesModel& lives,
                             ILivesService& livesService, ICoinsPurchaseModel& purchases,
                             ICoinsPurchaseService& purchaseService, IStoreService& store, IAdService& ads,
                             IAnalyticsService& analytics)
        : _payload(std::move(payload)), _lives(lives), _livesService(livesService), _purchases(purchases),
          _purchaseService(purchaseService), _store(store), _ads(ads), _analytics(analytics) {}

    const std::string& HeaderKey() const { return _payload->HeaderLocalizationKey; }
    Helmsa::IBindable<int> LivesCount() const { return _lives.Lives(); }
    Helmsa::IBindable<std::optional<Ticks>> LiveRestoreTimestampUtc() const { return _lives.RestoreLiveTimestampUtc(); }
    // Item 0 of this purchase is also the one OnBuyClicked pays for; the two must stay the same
    // for the label to be true.
    int Price() const { return _purchases.GetPurchase(PurchaseIds::RefillLives).Item(0).Price; }

    Helmsa::Promise<> OnBuyClicked() {
        if (IsBusy())
            co_return;
        // The clock may have refilled them while the popup stood open, and then there is nothing to pay for.
        const bool areFull = LivesCount().Value() >= _lives.MaxLives();
        // Full lives short-circuit the purchase: at 5 of 5 none is tried, yet the popup closes and
        // the callback runs as after a refill. A failed purchase opens the store instead and does
        // not close the popup.
        if (areFull || _purchaseService.TryMakePurchase(PurchaseIds::RefillLives, 0))
            co_await CloseThen(_payload->GetLivesCallback);
        else
            co_await _store.OpenStore(Paywalls::CoinsLack, _payload->Screen, this);
    }

    Helmsa::Promise<> OnAdClicked() {
        if (IsBusy())
            co_return;
        // Sent before the outcome is known, so presses that end without a reward are counted too.
        _analytics.FireEvent(Events::AdRewardedButtonClick(LivesRewardType, LivesItemData));
        // Kept in a field so that IsBusy sees the ad pending and further presses do nothing until
        // it ends.
        _ad = _ads.ShowRewarded(LivesRewardType, LivesItemData);
        // False means no reward: no life is added, no callback runs, and the popup stays open with
        // its buttons working again.
        if (!co_await _ad)
            co_return;

        // The life is added before the popup closes, and so before GetLivesCallback runs.
        _livesService.AddLives(1);
        co_await CloseThen(_payload->GetLivesCallback);
        _analytics.FireEvent(Events::AdRewardedGranted(LivesRewardType, LivesItemData));
    }

    void OnCloseClicked() {
        if (!IsBusy())
            CloseThen(_payload->CloseCallback);
    }

    void OnAdButtonHide() { _analytics.FireEvent(Events::AdRewardedButtonHidden(LivesRewardType, LivesItemData)); }

private:
    // Guards buying, watching an ad and closing alike, so that a press during an ad or while the
    // popup closes cannot start a second way out.
    bool IsBusy() const { return IsClosing() || _ad.IsPending(); }

    // Takes the callback by value, so the coroutine keeps its own copy across the wait. An empty
    // callback is skipped, as when the lobby opens the popup.
    Helmsa::Promise<> CloseThen(std::function<void()> callback) {
        co_await Close();
        if (callback)
            callback();
    }

    std::shared_ptr<OutOfLivesPopupPayload> _payload;
    ILivesModel& _lives;
    ILivesService& _livesService;
    ICoinsPurchaseModel& _purchases;
    ICoinsPurchaseService& _purchaseService;
    IStoreService& _store;
    IAdService& _ads;
    IAnalyticsService& _analytics;
    Helmsa::Promise<bool> _ad;
};

class OutOfLivesPopupView final : public Plinthos::ViewBehaviour<OutOfLivesPopupViewModel> {
    void OnViewModelSet() override {
        _title->SetKey(Model().HeaderKey());
        _price->SetText(std::to_string(Model().Price()));
        // Bound rather than set once, because lives can come back while the popup is open.
        SmartBind(Model().LivesCount(), [this](int count) { _lives->SetText(std::to_string(count)); });
        SmartBind(Model().LiveRestoreTimestampUtc(), &OutOfLivesPopupView::ShowNextLife);

        SmartBind(_buy->Clicked, &OutOfLivesPopupViewModel::OnBuyClicked);
        SmartBind(_close->Clicked, &OutOfLivesPopupViewModel::OnCloseClicked);
        SmartBind(_ad->OnButtonClick, &OutOfLivesPopupViewModel::OnAdClicked);
        SmartBind(_ad->OnButtonHide, &OutOfLivesPopupViewModel::OnAdButtonHide);
    }

    // Without a due time the next-life node is hidden and the timer gets 0.
    void ShowNextLife(std::optional<Ticks> timestampUtc) {
        _nextLife->SetActive(timestampUtc.has_value());
        _timer->SetTimerTimestamp(timestampUtc.value_or(0));
    }

    Engine::Ref<Engine::Label> _title{this, "title"};
    Engine::Ref<Engine::Label> _lives{this, "lives"};
    Engine::Ref<Engine::Label> _price{this, "price"};
    Engine::Ref<Engine::Node> _nextLife{this, "nextLife"};
    Engine::Ref<Shared::Kestrow::TimerLabel> _timer{this, "timer"};
    Engine::Ref<Engine::Button> _buy{this, "buy"};
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<AdRewardButtonView> _ad{this, "ad"};
};

} // namespace

void InstallOutOfLivesPopup(Plinthos::Installer& installer) {
    installer.InstallView<OutOfLivesPopupView>(ViewNames::OutOfLivesPopup);
}

} // namespace Corvantis::Tessary

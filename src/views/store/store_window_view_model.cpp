// A purchase is a spinner, the billing service's sheet, and then a message.
#include "views/store/store_window_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/store_events.h"
#include "core/storage/save_status.h"
#include "core/ui/overlays/message_payload.h"
#include "core/ui/overlays/spinner_payload.h"
#include "core/view_management/popup_history.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "models/ads/ads.h"
#include "models/levels/levels.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {

using Helmsa::Promise;

// Runs a selling window from opening to what follows it. The items come from the payload's
// paywall, and an empty list closes the window once it is open. A purchase pays under a spinner,
// shows its outcome and then lets the rewards fly, and a counter stays up for all of that time.
// Closing waits for the counter to reach zero before it goes on, so a window that sells its last
// item does not cut its own message short.
StoreWindowViewModel::StoreWindowViewModel(std::shared_ptr<StoreWindowPayload> payload, StoreWindowServices& services)
    : _payload(std::move(payload)), _services(services),
      _items(services.Store.GetStoreItemsBuyQueueId(_payload->PaywallId)) {}

void StoreWindowViewModel::OnOpenedInternal() {
    // Must come before the binding below, because `CloseIfEmpty` does nothing while this is false.
    _isOpened = true;
    _services.Analytics.FireEvent(Events::StoreListNumShown(_payload->PaywallId, _payload->Screen));
    // Read before hiding, so that closing brings back only a banner that was there when the window
    // opened.
    _bannerWasShownOnOpening = _services.Ads.IsBannerActive().Value();
    if (_bannerWasShownOnOpening)
        _services.Ads.HideBanner();
    _items.Bind(this, &StoreWindowViewModel::CloseIfEmpty);
}

// The item is taken by value because the coroutine goes on after its caller has returned, when a
// reference might no longer hold.
Promise<> StoreWindowViewModel::Purchase(StoreItemModel item) {
    _purchasesRunning.SetValue(_purchasesRunning.Value() + 1);
    // Counts down on every way out, an exception included, and only after `OnPurchaseEnded` has
    // run. It is a count and not a flag, so with two purchases running the end of the first leaves
    // 1, and closing still waits.
    const Helmsa::ScopeExit ended([this] { _purchasesRunning.SetValue(_purchasesRunning.Value() - 1); });
    const PurchaseResult result = co_await Pay(item);
    co_await ShowOutcome(result);
    OnPurchaseEnded(item, result.Success);
}

Promise<PurchaseResult> StoreWindowViewModel::Pay(StoreItemModel item) {
    const std::string type(item.Type == StoreType::Simple ? "coins" : Helmsa::NameOf(item.Type));
    // Read once before paying, so that the attempt and its outcome are reported with the same
    // level.
    const int level = _services.Levels.CurrentLevelNumber();
    const auto report = [&](const char* stage, const std::string& error) {
        _services.Analytics.FireEvent(Events::PurchaseGeneral(stage, type, error, item.PurchaseItemId, level,
                                                              _payload->PaywallId, _payload->Screen));
    };
    report("attempt", {});

    const auto spinner = std::make_shared<SpinnerPayload>();
    // Fires however `Pay` ends, and before `Purchase` goes on, so the spinner is told to close
    // before the outcome is shown.
    const Helmsa::ScopeExit closeSpinner([&] { spinner->CloseTrigger.Trigger(); });
    co_await OpenView(LayerNames::MessageLayer, ViewNames::Spinner, spinner);
    const PurchaseResult result = co_await _services.Store.Purchase(item, _payload->PaywallId);

    report(result.Success ? "success" : "fail", result.Message);
    if (result.Success)
        ReportBought(item);
    co_return result;
}

// A purchase that the disk refused after it was paid for is still the player's, and the warning follows the message.
Promise<> StoreWindowViewModel::ShowOutcome(PurchaseResult result) {
    // Success is tested first, so a result that is both successful and unsaved gets the success
    // message. The save warning's text is used only for an unsaved result without success.
    if (result.Success)
        return ViewManager().OpenAndWait(LayerNames::MessageLayer, ViewNames::SuccessfulPurchase);
    if (result.IsUnsaved)
        return ViewManager().OpenAndWait(LayerNames::MessageLayer, ViewNames::Message,
                                         std::make_shared<MessagePayload>(_services.Saving.Warning().Title,
                                                                          _services.Saving.Warning().Description, "OK",
                                                                          MessageType::Error));
    return ViewManager().OpenAndWait(
        LayerNames::MessageLayer, ViewNames::Message,
        std::make_shared<MessagePayload>("ERROR", "PURCHASE_ERROR_DESC", "OK", MessageType::Error));
}

void StoreWindowViewModel::ShowWhatArrived(const StoreItemModel& item) const {
    std::vector<Reward> rewards;
    // The reward that removes ads is left out. An item that holds nothing else leaves the list
    // empty, and no animation is started.
    for (const StoreRewardModel& entry : item.Rewards)
        if (entry.Reward.Id != RewardIds::RemoveAds)
            rewards.push_back(entry.Reward);
    if (!rewards.empty())
        _services.FlyOuts.ScheduleAndPlayAnimation({.Rewards = std::move(rewards)});
}

void StoreWindowViewModel::ReportBought(const StoreItemModel& item) const {
    IAnalyticsService& analytics = _services.Analytics;
    const int level = _services.Levels.CurrentLevelNumber();
    const std::string& paywall = _payload->PaywallId;
    const std::string& screen = _payload->Screen;
    switch (item.Type) {
    case StoreType::Simple: analytics.FireEvent(Events::PurchaseCoins(item.Id, level, paywall, screen)); break;
    case StoreType::Bundle: analytics.FireEvent(Events::PurchasePack(item.Id, level, paywall, screen)); break;
    case StoreType::RemoveAds: analytics.FireEvent(Events::PurchaseRemoveAds(level, paywall, screen)); break;
    case StoreType::Subscribe: analytics.FireEvent(Events::PurchaseSubscription(level, paywall, screen)); break;
    // Has no event of its own here; such a purchase is reported only by the general events in
    // `Pay`.
    case StoreType::RelaxMode: break;
    }
    // Stands outside the switch because it comes on top of the event for the type: a simple item
    // with this product fires both the coin event and this one.
    if (item.PurchaseItemId == Products::SubscriberCoinPack)
        analytics.FireEvent(Events::PurchaseCoinsForSubscribed(level, paywall, screen));
}

void StoreWindowViewModel::CloseIfEmpty() {
    if (_isOpened && _items.Value().empty())
        OnClickClose();
}

Promise<> StoreWindowViewModel::OnClickClose() {
    // The close button and an emptied list can both lead here. The second call returns at once, so
    // what follows the window does not run twice.
    if (IsClosing())
        co_return;
    OnLeaving();
    co_await Close();
    // Buying the last item empties the window under the spinner. What follows it would close the purchase's message,
    // so it waits until the player has read that.
    co_await _purchasesRunning.WillBeEqual(0);
    // A callback in the payload takes over what comes next: neither the banner nor the previous
    // popup is brought back here.
    if (_payload->AfterClose) {
        _payload->AfterClose();
        co_return;
    }
    if (_bannerWasShownOnOpening)
        _services.Ads.ShowBanner();
    co_await _services.History.OpenPrevious();
}

} // namespace Corvantis::Tessary

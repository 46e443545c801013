// Events of the store, its purchases, its entry buttons and its offers.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the events for purchases, for the store's appearance and its buttons, and for timed
// offers. Purchases of a particular pack start from PackPurchaseEvent, and those whose name
// already says what was bought start from PlainPurchaseEvent, which has no pack_id. Offers start
// from OfferEvent and add their own details. PurchaseGeneral is the exception that is defined in
// the source file, because it has to shorten error texts with regular expressions.
inline AnalyticsEvent PackPurchaseEvent(std::string name, const std::string& purchaseId, int level,
                                        const std::string& paywallType, const std::string& screen) {
    // The id is passed first but reported as pack_id. Since purchaseId, paywallType and screen are
    // all strings, a swap at the call would compile and only show in the reports.
    return AnalyticsEvent(
        std::move(name),
        {{"level_num", level}, {"pack_id", purchaseId}, {"paywall_type", paywallType}, {"screen", screen}});
}

// Has the same level, paywall and screen as PackPurchaseEvent, under the same keys, so both kinds
// of purchase can be filtered alike.
inline AnalyticsEvent PlainPurchaseEvent(std::string name, int level, const std::string& paywallType,
                                         const std::string& screen) {
    return AnalyticsEvent(std::move(name), {{"level_num", level}, {"paywall_type", paywallType}, {"screen", screen}});
}

/// `stage` is "attempt", "success" or "fail". Only the telling sections of `errorMessage` are reported.
AnalyticsEvent PurchaseGeneral(const std::string& stage, const std::string& purchaseType,
                               const std::string& errorMessage, const std::string& purchaseId, int level,
                               const std::string& paywallType, const std::string& screen);

// Coins are sold in several packs, so this one keeps the id, unlike PurchaseCoinsForSubscribed
// below.
inline AnalyticsEvent PurchaseCoins(const std::string& purchaseId, int level, const std::string& paywallType,
                                    const std::string& screen) {
    return PackPurchaseEvent("purchase_coins", purchaseId, level, paywallType, screen);
}

inline AnalyticsEvent PurchasePack(const std::string& purchaseId, int level, const std::string& paywallType,
                                   const std::string& screen) {
    return PackPurchaseEvent("purchase_pack", purchaseId, level, paywallType, screen);
}

inline AnalyticsEvent PurchaseRemoveAds(int level, const std::string& paywallType, const std::string& screen) {
    return PlainPurchaseEvent("purchase_remove_ads", level, paywallType, screen);
}

inline AnalyticsEvent PurchaseSubscription(int level, const std::string& paywallType, const std::string& screen) {
    return PlainPurchaseEvent("purchase_subscription", level, paywallType, screen);
}

inline AnalyticsEvent PurchaseCoinsForSubscribed(int level, const std::string& paywallType, const std::string& screen) {
    return PlainPurchaseEvent("purchase_coins_for_subscribed", level, paywallType, screen);
}

// Despite the function's name no number is reported: item_id holds the paywall's id.
inline AnalyticsEvent StoreListNumShown(const std::string& paywallId, const std::string& screen) {
    return AnalyticsEvent("store_list_shown", {{"screen", screen}, {"item_id", paywallId}});
}

// The reported name says that the store was not shown, while the function speaks of loading; the
// level is the only detail.
inline AnalyticsEvent StoreNotLoaded(int level) {
    return AnalyticsEvent("store_was_not_shown", {{"level_num", level}});
}

// Reported as no_coins_store_shown, which is a different event from store_list_shown above.
inline AnalyticsEvent NotEnoughCoins(int level) {
    return AnalyticsEvent("no_coins_store_shown", {{"level_num", level}});
}

inline AnalyticsEvent InAppPurchaseOfferShown() {
    return AnalyticsEvent("in_app_purchase_offer_shown");
}

inline AnalyticsEvent StoreMainPressed() {
    return AnalyticsEvent("store_main_pressed");
}

inline AnalyticsEvent StoreRemoveAdsPressed() {
    return AnalyticsEvent("store_remove_ads_pressed");
}

// Holds what the offer events have in common. The open type is a ready text here, not the OpenType
// enum of the popup events, so the caller chooses the wording. The timer goes out as the plain int
// it is given.
inline AnalyticsEvent OfferEvent(std::string name, const std::string& placement, const std::string& openType,
                                 int timer) {
    return AnalyticsEvent(std::move(name), {{"placement", placement}, {"open_type", openType}, {"timer", timer}});
}

// Only the showing of an offer carries offer_info; the icon and the closing identify the offer by
// offer_type.
inline AnalyticsEvent OfferShow(const std::string& placement, const std::string& openType, int timer,
                                const std::string& offerInfo, const std::string& offerType) {
    return OfferEvent("iap_offer_show", placement, openType, timer)
        .Add("offer_info", offerInfo)
        .Add("offer_type", offerType);
}

inline AnalyticsEvent OfferIconActive(const std::string& placement, const std::string& openType, int timer,
                                      const std::string& offerType) {
    return OfferEvent("iap_offer_icon_active", placement, openType, timer).Add("offer_type", offerType);
}

// The purchase flag is sent with the closing, so one event tells whether the offer ended in a
// purchase.
inline AnalyticsEvent OfferClose(const std::string& placement, const std::string& openType, int timer,
                                 const std::string& offerType, bool madePurchase) {
    return OfferEvent("iap_offer_close", placement, openType, timer)
        .Add("offer_type", offerType)
        .Add("made_purchase", madePurchase);
}

} // namespace Corvantis::Tessary::Events

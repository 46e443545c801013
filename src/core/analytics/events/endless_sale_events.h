// Events of the Endless Sale.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary {

// Builds the sale's events in layers. EndlessSaleEvent puts the sale's id and layout first,
// EndlessSaleItemEvent adds the offer, and the named functions supply the wire name and any
// parameters of their own. The layers append to the same event, so a key used by a lower layer
// must not be added again above it, or Add throws. The download error stands apart and carries no
// sale.
struct ReportedSale {
    std::string EventId;
    bool IsFullLayout = false;
};

/// A `Reward` offer is paid for by watching an ad.
enum class EndlessSalePriceType { Free, Reward, Paid };

struct ReportedSaleItem {
    /// The item described in JSON.
    std::string Info;
    // Sent as "item_type" by way of SalePriceText.
    EndlessSalePriceType Price = EndlessSalePriceType::Free;
    bool IsGenerated = false;
};

namespace Events {

// "icon" stands for every opening that was not automatic.
inline std::string SaleOpenTypeText(bool isAutoOpen) {
    return isAutoOpen ? "auto" : "icon";
}

// The wire words are separate from the enumerator names, so renaming an enumerator leaves reports
// unchanged: Paid is sent as "iap".
inline std::string SalePriceText(EndlessSalePriceType price) {
    switch (price) {
    case EndlessSalePriceType::Free: return "free";
    case EndlessSalePriceType::Reward: return "reward";
    case EndlessSalePriceType::Paid: return "iap";
    }
    return "unknown";
}

// Takes the keys "event_id" and "ui_type". The layout literals are stored as text, not as bool,
// because std::variant's converting rule rejects a pointer-to-bool conversion.
inline AnalyticsEvent EndlessSaleEvent(std::string name, const ReportedSale& sale) {
    return AnalyticsEvent(std::move(name),
                          {{"event_id", sale.EventId}, {"ui_type", sale.IsFullLayout ? "board" : "plate"}});
}

inline AnalyticsEvent EndlessSaleEventStarted(const ReportedSale& sale) {
    return EndlessSaleEvent("es_available", sale);
}

inline AnalyticsEvent EndlessSaleIndicatorActivated(const ReportedSale& sale) {
    return EndlessSaleEvent("es_icon_active", sale);
}

inline AnalyticsEvent EndlessSaleIndicatorPressed(const ReportedSale& sale, bool eventOffline) {
    return EndlessSaleEvent("es_icon_pressed", sale).Add("event_offline", eventOffline);
}

inline AnalyticsEvent EndlessSaleScreenOpened(const ReportedSale& sale, bool lastItemIsFree, bool isAutoOpen) {
    return EndlessSaleEvent("es_screen_open", sale)
        .Add("last_free_item", lastItemIsFree)
        .Add("open_type", SaleOpenTypeText(isAutoOpen));
}

// Has the same keys in the same order as EndlessSaleScreenOpened, so an opening and its closing
// can be compared directly.
inline AnalyticsEvent EndlessSaleScreenClosed(const ReportedSale& sale, bool lastItemIsFree, bool isAutoOpen) {
    return EndlessSaleEvent("es_screen_close", sale)
        .Add("last_free_item", lastItemIsFree)
        .Add("open_type", SaleOpenTypeText(isAutoOpen));
}

// Gives the attempt, failure and collection events one shape of seven parameters: the two of the
// sale and the five added here. A change here alters all three.
inline AnalyticsEvent EndlessSaleItemEvent(std::string name, const ReportedSale& sale, bool isAutoOpen,
                                           const std::string& nextItemType, const ReportedSaleItem& item) {
    return EndlessSaleEvent(std::move(name), sale)
        .Add("open_type", SaleOpenTypeText(isAutoOpen))
        .Add("next_item_type", nextItemType)
        .Add("item_info", item.Info)
        .Add("item_type", SalePriceText(item.Price))
        .Add("autogeneration", item.IsGenerated);
}

inline AnalyticsEvent EndlessSaleItemClaimAttempt(const ReportedSale& sale, bool isAutoOpen,
                                                  const std::string& nextItemType, const ReportedSaleItem& item) {
    return EndlessSaleItemEvent("es_item_get_attempt", sale, isAutoOpen, nextItemType, item);
}

inline AnalyticsEvent EndlessSaleItemClaimFailed(const ReportedSale& sale, bool isAutoOpen,
                                                 const std::string& nextItemType, const ReportedSaleItem& item) {
    return EndlessSaleItemEvent("es_item_fail", sale, isAutoOpen, nextItemType, item);
}

inline AnalyticsEvent EndlessSaleItemCollected(const ReportedSale& sale, bool isAutoOpen,
                                               const std::string& nextItemType, const ReportedSaleItem& item) {
    return EndlessSaleItemEvent("es_item_collected", sale, isAutoOpen, nextItemType, item);
}

// Built on EndlessSaleEvent rather than EndlessSaleItemEvent, so it has neither "next_item_type"
// nor "item_type".
inline AnalyticsEvent EndlessSaleIapItemPriceChanged(const ReportedSale& sale, bool isAutoOpen,
                                                     const ReportedSaleItem& item) {
    return EndlessSaleEvent("es_replace_iap_reward", sale)
        .Add("open_type", SaleOpenTypeText(isAutoOpen))
        .Add("autogeneration", item.IsGenerated)
        .Add("item_info", item.Info);
}

inline AnalyticsEvent EndlessSaleEventCompleted(const ReportedSale& sale, bool lastItemIsFree) {
    return EndlessSaleEvent("es_completed", sale).Add("last_free_item", lastItemIsFree);
}

// Takes no sale, so the event has no "event_id" to tell sales apart.
inline AnalyticsEvent EndlessSaleDownloadError() {
    return AnalyticsEvent("es_network_error");
}

} // namespace Events
} // namespace Corvantis::Tessary

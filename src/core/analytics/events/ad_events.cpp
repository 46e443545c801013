// The names of ad events, and the revenue event.
#include "core/analytics/events/ad_events.h"

namespace Corvantis::Tessary::Events {
namespace {

// Composes ad event names from a type and an action, and builds the impression event that carries
// revenue. TypeText and ActionText supply the wire words, which differ from the enumerator names
// in places: Loaded is sent as "cached".
std::string TypeText(AdType type) {
    switch (type) {
    case AdType::Banner: return "banner";
    case AdType::Interstitial: return "interstitial";
    case AdType::Rewarded: return "rewarded";
    }
    return "UNKNOWN";
}

std::string ActionText(AdAction action) {
    switch (action) {
    case AdAction::Loaded: return "cached";
    case AdAction::Shown: return "show";
    case AdAction::ShownFailed: return "fail_to_show";
    case AdAction::LoadingFailed: return "not_loaded";
    case AdAction::Clicked: return "click";
    }
    // Reached only by a value outside the enumerators.
    return "UNKNOWN";
}

} // namespace

// A key repeated in `params` throws from Add.
AnalyticsEvent AdAnalyticsEvent(AdType type, AdAction action, const std::vector<AnalyticsParam>& params) {
    AnalyticsEvent event("ad_" + TypeText(type) + "_" + ActionText(action));
    for (const AnalyticsParam& param : params)
        event.Add(param.Key, param.Value);
    return event;
}

// The revenue travels twice: as ordinary parameters, and whole through SetRevenue for providers
// with a revenue call of their own.
AnalyticsEvent AdImpressionRevenueEvent(const AdRevenue& revenue) {
    return AnalyticsEvent("ad_impression")
        .Add("ad_platform", revenue.MonetizationNetwork)
        .Add("ad_source", revenue.MediationNetwork)
        .Add("ad_unit_name", revenue.AdUnit)
        .Add("ad_format", revenue.AdFormat)
        .Add("value", revenue.Revenue)
        .Add("currency", revenue.Currency)
        .SetRevenue(revenue);
}

} // namespace Corvantis::Tessary::Events

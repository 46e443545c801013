// Events of ads, their revenue, and the buttons that offer one for a reward.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary {

enum class AdType { Banner, Interstitial, Rewarded };

enum class AdAction { Loaded, Shown, ShownFailed, LoadingFailed, Clicked };

namespace Events {

/// Named after the two, as in "ad_rewarded_show".
AnalyticsEvent AdAnalyticsEvent(AdType type, AdAction action, const std::vector<AnalyticsParam>& params);

AnalyticsEvent AdImpressionRevenueEvent(const AdRevenue& revenue);

inline AnalyticsEvent AdRewardedButtonClick(const std::string& type, const AnalyticsText& itemId = {}) {
    return AnalyticsEvent("ad_reward_button_click", {{"type", type}, {"item_id", ValueOrAbsent(itemId)}});
}

inline AnalyticsEvent AdRewardedGranted(const std::string& type, const AnalyticsText& itemId = {}) {
    return AnalyticsEvent("ad_reward_granted", {{"type", type}, {"item_id", ValueOrAbsent(itemId)}});
}

inline AnalyticsEvent AdRewardedButtonHidden(const std::string& type, const AnalyticsText& itemId = {}) {
    return AnalyticsEvent("ad_reward_button_hidden", {{"type", type}, {"item_id", ValueOrAbsent(itemId)}});
}

} // namespace Events
} // namespace Corvantis::Tessary

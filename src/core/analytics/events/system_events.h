// What the application reports of itself: launches, errors, timings, views and assets.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the events the application sends about its own running: launches, logged errors, timings,
// opened views and loaded assets. They are independent of one another and keep no state, so a
// first launch is for the caller to detect.
inline AnalyticsEvent GameLaunchedFirstTime() {
    return AnalyticsEvent("bi_install");
}

inline AnalyticsEvent GameInitialized() {
    return AnalyticsEvent("game_initialized");
}

inline AnalyticsEvent LogErrorEvent(std::string_view text) {
    // The error text itself is the type, and it goes in through SplitAndAdd, not as an ordinary
    // parameter.
    return AnalyticsEvent("log_error").SplitAndAdd("type", text);
}

inline AnalyticsEvent TimeBenchmark(const std::string& block, float seconds) {
    // The measured block is the type, and the value is in seconds, so 250 ms is sent as 0.25.
    return AnalyticsEvent("time_benchmark", {{"type", block}, {"value", seconds}});
}

inline AnalyticsEvent ViewModelOpen(const std::string& layer, const std::string& viewName) {
    return AnalyticsEvent("t_view_model_open", {{"layer", layer}, {"viewName", viewName}});
}

inline AnalyticsEvent AssetHubLoaded(const std::string& scope, const std::string& assetPath) {
    return AnalyticsEvent("t_asset_hub_loaded", {{"scope", scope}, {"assetPath", assetPath}});
}

} // namespace Corvantis::Tessary::Events

// Events of running out of a boost and buying more.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

/// `boostName` is the name of the boost type, in any case.
AnalyticsEvent IngameGetMorePressed(std::string_view boostName);
AnalyticsEvent PregameGetMorePressed(std::string_view boostName);

inline AnalyticsEvent IngameGetMoreBought(const std::string& purchaseId) {
    return AnalyticsEvent("ingame_get_more_bought", {{"type", purchaseId}});
}

inline AnalyticsEvent PregameGetMoreBought(const std::string& purchaseId) {
    return AnalyticsEvent("pregame_get_more_bought", {{"type", purchaseId}});
}

} // namespace Corvantis::Tessary::Events

// Events of popups that report where they were opened from.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary {

/// Whether the player asked for a popup or the game showed it by itself.
enum class OpenType { Click, Auto };

namespace Events {

inline std::string OpenTypeText(OpenType openType) {
    return openType == OpenType::Auto ? "auto" : "click";
}

inline AnalyticsEvent BasePopupShowEvent(const std::string& screenName, const std::string& placement,
                                         OpenType openType) {
    return AnalyticsEvent(
        "g_popup_show", {{"screen_name", screenName}, {"placement", placement}, {"open_type", OpenTypeText(openType)}});
}

inline AnalyticsEvent PausePopupAction(const std::string& screenName, const std::string& placement,
                                       const std::string& action, OpenType openType, const std::string& status = {}) {
    return AnalyticsEvent("g_popup_action", {{"screen_name", screenName},
                                             {"placement", placement},
                                             {"open_type", OpenTypeText(openType)},
                                             {"action", action}})
        .AddUnlessEmpty("status", status);
}

} // namespace Events
} // namespace Corvantis::Tessary

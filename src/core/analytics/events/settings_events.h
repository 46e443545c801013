// Events of the settings and of choosing a background.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

/// A switch as events and user properties report it.
inline std::string SwitchText(bool isOn) {
    // These exact words reach the reports, so changing them would split the data into old and new
    // values.
    return isOn ? "enable" : "disable";
}

// Takes the action as ready text, so a caller with a bool has to convert it first, for which
// SwitchText gives "enable" or "disable".
inline AnalyticsEvent SettingsTogglePressed(const std::string& type, const std::string& action) {
    return AnalyticsEvent("settings_toggle_pressed", {{"type", type}, {"action", action}});
}

inline AnalyticsEvent SettingsButtonPressed(const std::string& type, const std::string& action = {}) {
    // Most buttons need no action, so an empty one leaves the parameter out altogether instead of
    // sending an empty text.
    return AnalyticsEvent("settings_button_pressed", {{"type", type}}).AddUnlessEmpty("action", action);
}

/// `clickedId` is the background that the popup opened with, or "more".
inline AnalyticsEvent BackgroundEvent(std::string name, const AnalyticsText& placement, const std::string& clickedId) {
    return AnalyticsEvent(std::move(name), {{"placement", ValueOrAbsent(placement)}, {"open_type", clickedId}});
}

// Extends BackgroundEvent with the ids before and after, for both a successful choice and a failed
// one, so that the two can be compared key by key.
inline AnalyticsEvent BackgroundChoiceEvent(std::string name, const AnalyticsText& placement,
                                            const std::string& clickedId, const std::string& idBefore,
                                            const std::string& idAfter) {
    // The name is taken by value and moved on at each level, so it is not copied on its way to the
    // event.
    return BackgroundEvent(std::move(name), placement, clickedId)
        .Add("background_id_before", idBefore)
        .Add("background_id_after", idAfter);
}

inline AnalyticsEvent GameBackgroundOpenFromSettings(const AnalyticsText& placement, const std::string& clickedId) {
    return BackgroundEvent("settings_background_open", placement, clickedId);
}

inline AnalyticsEvent GameBackgroundCloseFromSettings(const AnalyticsText& placement, const std::string& clickedId,
                                                      bool wasChanged) {
    // Closing reports only whether the background changed, as a bool; the ids themselves are in
    // the choose event.
    return BackgroundEvent("settings_background_close", placement, clickedId).Add("background_change", wasChanged);
}

inline AnalyticsEvent GameBackgroundChoseFromSettings(const AnalyticsText& placement, const std::string& clickedId,
                                                      const std::string& idBefore, const std::string& idAfter) {
    return BackgroundChoiceEvent("settings_background_choose", placement, clickedId, idBefore, idAfter);
}

// On an error idAfter is the id that the caller passes for the attempted choice, and the message
// is added to the same parameters that a successful choice carries.
inline AnalyticsEvent GameBackgroundSelectError(const AnalyticsText& placement, const std::string& clickedId,
                                                const std::string& idBefore, const std::string& idAfter,
                                                const std::string& errorMessage) {
    return BackgroundChoiceEvent("settings_background_error", placement, clickedId, idBefore, idAfter)
        .Add("error_message", errorMessage);
}

} // namespace Corvantis::Tessary::Events

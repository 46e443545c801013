// Events of the portal and its arches.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the analytics events for a player's way through a portal, from its becoming available to
// its reward, and for the asset downloads. Events tied to a level go through PortalEvent, which
// sets level_num and item_id, so those two keys are spelled in one place for them. The play
// buttons, the missing config and the downloads build their events directly because they carry no
// level. The functions keep no state and only return the event; passing it on is left to the
// caller.
inline AnalyticsEvent PortalEvent(std::string name, int level, const std::string& archId) {
    return AnalyticsEvent(std::move(name), {{"level_num", level}, {"item_id", archId}});
}

inline AnalyticsEvent PortalAvailable(int level, const std::string& archId) {
    return PortalEvent("portal_available", level, archId);
}

inline AnalyticsEvent PortalEntered(int level, const std::string& archId) {
    return PortalEvent("portal_entered", level, archId);
}

inline AnalyticsEvent PortalExit(int level, const std::string& archId) {
    return PortalEvent("portal_exited", level, archId);
}

inline AnalyticsEvent PortalCompleted(int level, const std::string& archId) {
    return PortalEvent("portal_completed", level, archId);
}

// The reported name says "bonus" where the function says reward, so search reports for
// portal_bonus_collected.
inline AnalyticsEvent PortalRewardCollected(int level, const std::string& archId) {
    return PortalEvent("portal_bonus_collected", level, archId);
}

// This event and the two after it share the prefix portal_not_enough: the modal appears, its
// button is pressed, or it is closed.
inline AnalyticsEvent PortalNotEnoughResources(int level, const std::string& archId) {
    return PortalEvent("portal_not_enough_modal", level, archId);
}

inline AnalyticsEvent PortalResourceGetForFree(int level, const std::string& archId) {
    return PortalEvent("portal_not_enough_pressed", level, archId);
}

inline AnalyticsEvent PortalNotEnoughClosed(int level, const std::string& archId) {
    return PortalEvent("portal_not_enough_closed", level, archId);
}

inline AnalyticsEvent PortalTutorialPlayButton(int level, const std::string& archId) {
    return PortalEvent("portal_modal_totur_play", level, archId);
}

inline AnalyticsEvent PortalItemRepaired(int level, const std::string& archId, const std::string& groupId,
                                         const std::string& repairedItemId, int resourceSpent) {
    // Starts from the shared level and arch pair, then adds what was repaired and its cost.
    // item_id still holds the arch, so the repaired thing needs its own key, repaired_item_id.
    return PortalEvent("portal_item_repaired", level, archId)
        .Add("group_id", groupId)
        .Add("repaired_item_id", repairedItemId)
        .Add("resource_amount", resourceSpent);
}

inline AnalyticsEvent PortalPlayButtonPressed(const std::string& archId) {
    return AnalyticsEvent("portal_play_pressed", {{"item_id", archId}});
}

// Differs from PortalPlayButtonPressed only by the suffix _modal in the name, which is what tells
// the two buttons apart in reports.
inline AnalyticsEvent PortalNotEnoughPlayButtonPressed(const std::string& archId) {
    return AnalyticsEvent("portal_play_pressed_modal", {{"item_id", archId}});
}

inline AnalyticsEvent RemotePortalConfigNotFound(const AnalyticsText& testGroup) {
    // The test group goes through ValueOrAbsent because it is an AnalyticsText, whereas the arch
    // ids above are plain strings and go in as passed.
    return AnalyticsEvent("remote_portal_config_not_found", {{"type", ValueOrAbsent(testGroup)}});
}

inline AnalyticsEvent AssetDownloadStarted() {
    return AnalyticsEvent("asset_download_started");
}

inline AnalyticsEvent AssetDownloadFinished() {
    return AnalyticsEvent("asset_download_finished");
}

} // namespace Corvantis::Tessary::Events

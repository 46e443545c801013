// Events of a level: its record, its result, and the buttons that follow a win or a loss.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary {

// Holds the data of the level record and builds the smaller events around a level. A caller fills
// a LevelAction, with its BoostTally members, and hands it to LevelActionEvent; the inline
// functions take their few values directly. Some put a number in the event name and others in a
// parameter, which decides whether reports are split by name.
struct BoostTally {
    int Magnet = 0;
    int Back = 0;
    int Fan = 0;
    int Freeze = 0;
};

/// What is known of a level when it starts and when it ends.
struct LevelAction {
    /// "start", "win", "lose" or "exit".
    std::string Type;
    int LevelNum = 0;
    float LevelTime = 0;
    float GameTime = 0;
    int BoosterRushLevel = 0;
    int BoosterRushAppliedLightning = 0;
    int BoosterRushAppliedTime = 0;
    // Whether the boost was applied, sent as a bool; the PregameStart fields are counts.
    bool PregameAppliedLightning = false;
    bool PregameAppliedClock = false;
    int PregameStartLightning = 0;
    int PregameStartClock = 0;
    // Sent as one JSON text rather than as four parameters.
    BoostTally IngameStart;
    BoostTally IngameApplied;
    int ClearDeckApplied = 0;
    int ExtraTimeApplied = 0;
    int CollectedStars = 0;
    int LivesAmount = 0;
    int CoinsAmount = 0;
    std::string LevelType;
    // Goes out as "resource_amount", without the word portal.
    int PortalResourceAmount = 0;
    int PortalItemsCollectedCount = 0;
};

namespace Events {

AnalyticsEvent LevelActionEvent(const LevelAction& action);

// The level is part of the name, so level 12 gives "level_win_12" and no parameters.
inline AnalyticsEvent LevelWin(int wonLevel) {
    return AnalyticsEvent("level_win_" + std::to_string(wonLevel));
}

/// `type` is "bar_full" or "time_finished".
inline AnalyticsEvent LevelFailed(const std::string& type) {
    return AnalyticsEvent("level_failed", {{"type", type}});
}

inline AnalyticsEvent VictoryModalContinue(int level) {
    return AnalyticsEvent("victory_modal_continue", {{"level_num", level}});
}

inline AnalyticsEvent VictoryModalExit(int level) {
    return AnalyticsEvent("victory_modal_exit", {{"level_num", level}});
}

inline AnalyticsEvent ItemPicked(const std::string& itemId, int level) {
    return AnalyticsEvent("item_picked", {{"level_num", level}, {"item_id", itemId}});
}

inline AnalyticsEvent TimeGetMoreLevelFailPressed() {
    return AnalyticsEvent("time_get_more_level_fail_pressed");
}

inline AnalyticsEvent ClearBarLevelFailPressed() {
    return AnalyticsEvent("clear_bar_level_fail_pressed");
}

inline AnalyticsEvent LivesGetMoreTryAgainPressed() {
    return AnalyticsEvent("lives_get_more_try_again_pressed");
}

// Shares its keys with DiscoBallUsed, so the two differ in name alone.
inline AnalyticsEvent DiscoBallDropped(int level, int secondsPlayed) {
    return AnalyticsEvent("discoball_dropped", {{"level_num", level}, {"sec_count", secondsPlayed}});
}

inline AnalyticsEvent DiscoBallUsed(int level, int secondsPlayed) {
    return AnalyticsEvent("discoball_used", {{"level_num", level}, {"sec_count", secondsPlayed}});
}

// The segment goes into the name: 3 gives "segment_set_group_3".
inline AnalyticsEvent SegmentSetGroupNum(int segment) {
    return AnalyticsEvent("segment_set_group_" + std::to_string(segment));
}

} // namespace Events
} // namespace Corvantis::Tessary

// Events of the lobby's buttons and counters, the daily bonus and the chests.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the lobby events, nearly all of which are a bare name without parameters. Presses and
// collections have separate names, so a reward that was opened but not taken can be told from one
// that was collected.
inline AnalyticsEvent PlayPressed() {
    return AnalyticsEvent("play_pressed");
}

inline AnalyticsEvent SettingsPressed() {
    return AnalyticsEvent("settings_pressed");
}

inline AnalyticsEvent CoinsGetMoreHomePressed() {
    return AnalyticsEvent("coins_get_more_home_pressed");
}

inline AnalyticsEvent LivesGetMoreHomePressed() {
    return AnalyticsEvent("lives_get_more_home_pressed");
}

inline AnalyticsEvent DailyBonusPressed() {
    return AnalyticsEvent("daily_bonus_pressed");
}

// The count is sent as given, with nothing added, so a caller that passes 0 for the first bonus
// reports 0. The key "bonusNum" is in camel case, unlike the event names here.
inline AnalyticsEvent DailyBonusCollected(int collectedBefore) {
    return AnalyticsEvent("daily_bonus_collected", {{"bonusNum", collectedBefore}});
}

inline AnalyticsEvent LevelChestPressed() {
    return AnalyticsEvent("level_chest_pressed");
}

inline AnalyticsEvent LevelChestCollected() {
    return AnalyticsEvent("level_chest_collected");
}

inline AnalyticsEvent StarChestPressed() {
    return AnalyticsEvent("star_chest_pressed");
}

inline AnalyticsEvent StarChestCollected() {
    return AnalyticsEvent("star_chest_collected");
}

} // namespace Corvantis::Tessary::Events

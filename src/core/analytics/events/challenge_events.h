// Events of the weekly challenge and of the gem and coins challenges.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the events of challenge buttons and collected rewards. The weekly reward level goes
// either into the event name or into a parameter, while the gem and coins challenges share
// CollectablesEvent, which turns the level into a size word at the end of the name.
inline AnalyticsEvent WeeklyChallengePressed() {
    return AnalyticsEvent("weekly_challenge_pressed");
}

inline AnalyticsEvent WeeklyChallengeCollectedNum(int rewardLevel) {
    return AnalyticsEvent("weekly_challenge_collected_" + std::to_string(rewardLevel));
}

// Keeps one fixed name for every level, unlike WeeklyChallengeCollectedNum, where level 3 gives
// "weekly_challenge_collected_3".
inline AnalyticsEvent WeeklyChallengeCollected(int rewardLevel, AnalyticsDate dateStart) {
    return AnalyticsEvent("weekly_challenge_collected",
                          {{"week_challenge_level", rewardLevel}, {"date_start", dateStart}});
}

inline AnalyticsEvent GemChallengePressed() {
    return AnalyticsEvent("gem_challenge_pressed");
}

inline AnalyticsEvent CoinsChallengePressed() {
    return AnalyticsEvent("coins_challenge_pressed");
}

/// Reward levels 0, 1 and 2 end the name with "small", "medium" and "large"; another throws `std::out_of_range`.
inline AnalyticsEvent CollectablesEvent(const std::string& prefix, int rewardLevel, float hoursFromStart,
                                        int weekNumber) {
    const std::vector<std::string> sizes{"small", "medium", "large"};
    // A negative level becomes a huge index in the cast, so at() throws for it too.
    return AnalyticsEvent(prefix + sizes.at(static_cast<std::size_t>(rewardLevel)),
                          {{"time_from_start", hoursFromStart}, {"week_num", weekNumber}});
}

// The prefix must end with an underscore, since the size is appended directly: level 1 gives
// "gem_challenge_collected_medium".
inline AnalyticsEvent GemChallengeCollected(int rewardLevel, float hoursFromStart, int weekNumber) {
    return CollectablesEvent("gem_challenge_collected_", rewardLevel, hoursFromStart, weekNumber);
}

inline AnalyticsEvent CoinsChallengeCollected(int rewardLevel, float hoursFromStart, int weekNumber) {
    return CollectablesEvent("coins_challenge_collected_", rewardLevel, hoursFromStart, weekNumber);
}

} // namespace Corvantis::Tessary::Events

// Events of the boat race.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary {

// Names the outcomes that the race window can show, and heads a set of builders that follow a race
// from its icon to its reward. The events before the start carry the level, while those of the
// race window go through RacePlaceEvent and carry duration, length and the player's place.
// RaceResultText turns the outcome into the text that the window's opening and closing report.
enum class RaceFinishedType { Win, LoseTime, LosePlace, Progress };

namespace Events {

inline AnalyticsEvent RaceIconPressed(int level) {
    return AnalyticsEvent("race_icon_pressed", {{"level_num", level}});
}

inline AnalyticsEvent RaceInfoPopupOpen(int level) {
    return AnalyticsEvent("race_start_modal_open", {{"level_num", level}});
}

inline AnalyticsEvent RaceInfoPopupClosed(int level) {
    return AnalyticsEvent("race_start_modal_closed", {{"level_num", level}});
}

inline AnalyticsEvent RaceInfoPopupStartClick(int level) {
    return AnalyticsEvent("race_start_modal_start_pressed", {{"level_num", level}});
}

inline AnalyticsEvent RaceHowItWorkOpen() {
    return AnalyticsEvent("race_guide_opened");
}

inline AnalyticsEvent RaceHowItWorkClick() {
    return AnalyticsEvent("race_guide_gotit_pressed");
}

inline AnalyticsEvent RaceStarted(double hours, int raceLength) {
    // The duration is sent in hours as a double, so a race of 90 minutes is reported as 1.5.
    return AnalyticsEvent("race_started", {{"race_duration", hours}, {"race_length", raceLength}});
}

// Keeps the three race parameters the same across the window's events. Note the order of the
// arguments: the place comes before the length, and both are plain ints, so swapping them would
// still compile.
inline AnalyticsEvent RacePlaceEvent(std::string name, int playerPlace, double hours, int raceLength) {
    return AnalyticsEvent(std::move(name),
                          {{"race_duration", hours}, {"race_length", raceLength}, {"user_race_place", playerPlace}});
}

inline std::string RaceResultText(RaceFinishedType result) {
    // The switch has no default label, which lets a compiler warn when an enumerator is added
    // without a text.
    switch (result) {
    case RaceFinishedType::Win: return "win";
    case RaceFinishedType::LoseTime: return "lose_time";
    case RaceFinishedType::LosePlace: return "lose_place";
    case RaceFinishedType::Progress: return "progress";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an int; the type
    // is then an empty string.
    return {};
}

// Opening and closing add the result as type, so a window opened with LoseTime reports
// "lose_time". The button events below leave it out.
inline AnalyticsEvent RaceWindowOpened(RaceFinishedType result, int playerPlace, double hours, int raceLength) {
    return RacePlaceEvent("race_modal_opened", playerPlace, hours, raceLength).Add("type", RaceResultText(result));
}

inline AnalyticsEvent RaceWindowClosed(RaceFinishedType result, int playerPlace, double hours, int raceLength) {
    return RacePlaceEvent("race_modal_closed", playerPlace, hours, raceLength).Add("type", RaceResultText(result));
}

inline AnalyticsEvent RaceWindowClickPlay(int playerPlace, double hours, int raceLength) {
    return RacePlaceEvent("race_modal_play_pressed", playerPlace, hours, raceLength);
}

inline AnalyticsEvent RaceWindowClickClaim(int playerPlace, double hours, int raceLength) {
    return RacePlaceEvent("race_modal_claim_pressed", playerPlace, hours, raceLength);
}

// Reported as race_chest_collected, apart from the press on the claim button, which has its own
// event above.
inline AnalyticsEvent RaceWindowReward(int playerPlace, double hours, int raceLength) {
    return RacePlaceEvent("race_chest_collected", playerPlace, hours, raceLength);
}

inline AnalyticsEvent RaceWindowClickTryAgain(int playerPlace, double hours, int raceLength) {
    return RacePlaceEvent("race_modal_try_again_pressed", playerPlace, hours, raceLength);
}

inline AnalyticsEvent RaceWin() {
    return AnalyticsEvent("race_win");
}

inline AnalyticsEvent RaceLose() {
    return AnalyticsEvent("race_lose");
}

inline AnalyticsEvent RaceWindowClickHome() {
    return AnalyticsEvent("race_home_btn_pressed");
}

/// The milestones are 5, 10 and 20.
inline AnalyticsEvent RacePassed(int milestone) {
    // The milestone becomes part of the name instead of a parameter: 10 gives "races_passed_10".
    // Each new number therefore makes a new event name.
    return AnalyticsEvent("races_passed_" + std::to_string(milestone));
}

} // namespace Events
} // namespace Corvantis::Tessary

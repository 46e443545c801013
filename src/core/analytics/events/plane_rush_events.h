// Events of the plane rush.
#pragma once

#include "core/analytics/analytics_event.h"
#include "core/analytics/events/event_stage.h"

namespace Corvantis::Tessary::Events {

// Builds the events of the rush from its icon to its reward. Events before the start carry the
// level, while later ones carry the duration and the player's place through RushPlaceEvent.
// RushStageEvent adds the stage on top of that for the window's opening and closing.
inline AnalyticsEvent RushIconPressed(int level) {
    return AnalyticsEvent("rush_icon_pressed", {{"level_num", level}});
}

inline AnalyticsEvent RushInfoWindowOpened(int level) {
    return AnalyticsEvent("rush_start_modal_open", {{"level_num", level}});
}

inline AnalyticsEvent RushInfoWindowClosed(int level) {
    return AnalyticsEvent("rush_start_modal_closed", {{"level_num", level}});
}

inline AnalyticsEvent RusInfoWindowContinueClicked(int level) {
    return AnalyticsEvent("rush_start_modal_start_pressed", {{"level_num", level}});
}

inline AnalyticsEvent RushHowItWorkOpened() {
    return AnalyticsEvent("rush_guide_opened");
}

inline AnalyticsEvent RushHowItWorkButtonClicked() {
    return AnalyticsEvent("rush_guide_gotit_pressed");
}

// The duration is in hours and keeps its fraction, so 90 minutes is 1.5.
inline AnalyticsEvent RushStarted(double hours) {
    return AnalyticsEvent("rush_started", {{"rush_duration", hours}});
}

inline AnalyticsEvent RushPlaceEvent(std::string name, double hours, int place) {
    return AnalyticsEvent(std::move(name), {{"rush_duration", hours}, {"user_rush_place", place}});
}

/// A rush that has not begun reports no "type".
inline AnalyticsEvent RushStageEvent(std::string name, double hours, int place, EventStage stage) {
    // The base parameters come first, so "type" is last when it is present.
    AnalyticsEvent event = RushPlaceEvent(std::move(name), hours, place);
    // Uses its own words instead of StageText: a finished rush is "finished" here, not "win". For
    // ReadyToStart the key is left out altogether, so Find("type") returns null.
    if (stage != EventStage::ReadyToStart)
        event.Add("type", stage == EventStage::Finished ? "finished" : "progress");
    return event;
}

inline AnalyticsEvent RushWindowOpened(double hours, int place, EventStage stage) {
    return RushStageEvent("rush_modal_opened", hours, place, stage);
}

inline AnalyticsEvent RushWindowClosed(double hours, int place, EventStage stage) {
    return RushStageEvent("rush_modal_closed", hours, place, stage);
}

// Has no stage parameter; the duration and place are all it reports.
inline AnalyticsEvent RushWindowClaimClicked(double hours, int place) {
    return RushPlaceEvent("rush_modal_claim_pressed", hours, place);
}

inline AnalyticsEvent RushFinished(double hours, int place) {
    return RushPlaceEvent("rush_finished", hours, place);
}

inline AnalyticsEvent RushRewardCollected(double hours, int place) {
    return RushPlaceEvent("rush_chest_collected", hours, place);
}

/// The milestones are 5, 10 and 20.
inline AnalyticsEvent RushPassed(int milestone) {
    // The number is not checked against the milestones; 10 gives "rushes_passed_10", and any other
    // int makes a name in the same way.
    return AnalyticsEvent("rushes_passed_" + std::to_string(milestone));
}

} // namespace Corvantis::Tessary::Events

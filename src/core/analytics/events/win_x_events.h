// Events of the WinX event, which the dashboards know as "balloon".
#pragma once

#include "core/analytics/analytics_event.h"
#include "core/analytics/events/event_stage.h"

namespace Corvantis::Tessary::Events {

// Builds the events of WinX in two families. WinXLevelEvent serves the icon, the info and guide
// windows, the start and the download error, with the level and an event id that may be absent.
// WinXStepsEvent serves the progress screen, the reward and the endings, with the current step and
// the total, and its callers add an event id that is a plain string.
inline AnalyticsEvent WinXLevelEvent(std::string name, int level, const AnalyticsText& eventId) {
    // ValueOrAbsent handles the id because these events take it as an AnalyticsText, so the key
    // event_id is set in either case.
    return AnalyticsEvent(std::move(name), {{"level_num", level}, {"event_id", ValueOrAbsent(eventId)}});
}

inline AnalyticsEvent WinXIndicatorIconPressed(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_icon_pressed", level, eventId);
}

inline AnalyticsEvent WinXInfoOpened(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_start_modal_open", level, eventId);
}

inline AnalyticsEvent WinXInfoClosed(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_start_modal_closed", level, eventId);
}

inline AnalyticsEvent WinXInfoStartButtonClicked(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_start_modal_start_pressed", level, eventId);
}

// Marks the start itself, separately from the press on the start button, which is
// balloon_start_modal_start_pressed.
inline AnalyticsEvent WinXEventStarted(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_started", level, eventId);
}

inline AnalyticsEvent WinXHowItWorksOpened(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_guide_opened", level, eventId);
}

inline AnalyticsEvent WinXHowItWorksButtonClicked(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_guide_gotit_pressed", level, eventId);
}

// A failed download is reported as balloon_network_error, with no reason attached.
inline AnalyticsEvent WinXDownloadError(int level, const AnalyticsText& eventId) {
    return WinXLevelEvent("balloon_network_error", level, eventId);
}

// The step goes out as balloon_level, which is not the game's level: that one is level_num. Step 3
// of 7 at level 40 gives balloon_level 3, balloon_steps_total 7 and, where it is added, level_num
// 40.
inline AnalyticsEvent WinXStepsEvent(std::string name, int step, int stepsTotal) {
    return AnalyticsEvent(std::move(name), {{"balloon_level", step}, {"balloon_steps_total", stepsTotal}});
}

// The stage is put into words by StageText and sent as type. Opening and closing carry the same
// parameters, so the two can be paired.
inline AnalyticsEvent WinXScreenOpened(EventStage stage, const std::string& eventId, int step, int stepsTotal) {
    return WinXStepsEvent("balloon_modal_opened", step, stepsTotal)
        .Add("type", StageText(stage))
        .Add("event_id", eventId);
}

inline AnalyticsEvent WinXScreenClosed(EventStage stage, const std::string& eventId, int step, int stepsTotal) {
    return WinXStepsEvent("balloon_modal_closed", step, stepsTotal)
        .Add("type", StageText(stage))
        .Add("event_id", eventId);
}

// Has neither stage nor level, just the event's id and the steps.
inline AnalyticsEvent WinXRewardCollected(const std::string& eventId, int step, int stepsTotal) {
    return WinXStepsEvent("balloon_chest_collected", step, stepsTotal).Add("event_id", eventId);
}

// Takes the level before the step, and all three numbers are ints, so check the order at the call.
// Reported as balloon_win.
inline AnalyticsEvent WinXCompleted(const std::string& eventId, int level, int step, int stepsTotal) {
    return WinXStepsEvent("balloon_win", step, stepsTotal).Add("event_id", eventId).Add("level_num", level);
}

// Reported as balloon_finished when the time runs out. Unlike balloon_win it carries the stage,
// which shows how far the player had got.
inline AnalyticsEvent WinXTimeExpired(const std::string& eventId, EventStage stage, int level, int step,
                                      int stepsTotal) {
    return WinXStepsEvent("balloon_finished", step, stepsTotal)
        .Add("event_id", eventId)
        .Add("type", StageText(stage))
        .Add("level_num", level);
}

} // namespace Corvantis::Tessary::Events

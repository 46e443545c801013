// Events of Color Blast.
#pragma once

#include "core/analytics/analytics_event.h"
#include "core/analytics/events/event_stage.h"

namespace Corvantis::Tessary {

/// How far the player has come in a picture.
struct ColorBlastSteps {
    // A plain string, so a missing id can only be sent as an empty text here, whereas the level
    // events below can send an absent value.
    std::string EventId;
    // Reported as "type", in the words of StageText.
    EventStage Stage = EventStage::ReadyToStart;
    int TilesOpened = 0;
    // Sent beside HammersSuitable exactly as given; nothing here checks one count against the
    // other.
    int HammersTotal = 0;
    /// The hammers that fit a closed cell.
    int HammersSuitable = 0;
};

namespace Events {

// The shared shape of the events that know a level but no steps. "event_id" is added even when
// `eventId` is absent, so the parameter list keeps its shape and text-only providers get "null".
inline AnalyticsEvent ColorBlastLevelEvent(std::string name, int level, const AnalyticsText& eventId) {
    return AnalyticsEvent(std::move(name), {{"level_num", level}, {"event_id", ValueOrAbsent(eventId)}});
}

inline AnalyticsEvent ColorBlastIndicatorIconPressed(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_icon_pressed", level, eventId);
}

inline AnalyticsEvent ColorBlastInfoOpened(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_start_modal_open", level, eventId);
}

inline AnalyticsEvent ColorBlastInfoStartButtonClicked(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_start_modal_start_pressed", level, eventId);
}

inline AnalyticsEvent ColorBlastEventStarted(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_started", level, eventId);
}

inline AnalyticsEvent ColorBlastHowItWorksOpened(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_guide_opened", level, eventId);
}

inline AnalyticsEvent ColorBlastHowItWorksButtonClicked(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_guide_gotit_pressed", level, eventId);
}

// Carries the level and the id only; tile and hammer counts go with the step events.
inline AnalyticsEvent ColorBlastEventWin(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_win", level, eventId);
}

inline AnalyticsEvent ColorBlastDownloadError(int level, const AnalyticsText& eventId) {
    return ColorBlastLevelEvent("colorblast_network_error", level, eventId);
}

// The shared shape of the events that report progress within a picture. It sends the stage instead
// of a level number: InProcess becomes "progress" and Finished becomes "win".
inline AnalyticsEvent ColorBlastStepsEvent(std::string name, const ColorBlastSteps& steps) {
    return AnalyticsEvent(std::move(name), {{"tiles_opened", steps.TilesOpened},
                                            {"hammers_total", steps.HammersTotal},
                                            {"hammers_suitable", steps.HammersSuitable},
                                            {"type", StageText(steps.Stage)},
                                            {"event_id", steps.EventId}});
}

inline AnalyticsEvent ColorBlastWindowOpened(const ColorBlastSteps& steps) {
    return ColorBlastStepsEvent("colorblast_modal_opened", steps);
}

inline AnalyticsEvent ColorBlastWindowClosed(const ColorBlastSteps& steps) {
    return ColorBlastStepsEvent("colorblast_modal_closed", steps);
}

// The one name in this group without the "colorblast_" prefix, so a filter that matches on that
// prefix does not catch it.
inline AnalyticsEvent ColorBlastTileOpened(const ColorBlastSteps& steps) {
    return ColorBlastStepsEvent("tile_opened", steps);
}

inline AnalyticsEvent ColorBlastRewardCollected(const ColorBlastSteps& steps) {
    return ColorBlastStepsEvent("colorblast_gift_collected", steps);
}

// The stage comes from `steps` unchanged, so the caller decides which "type" is sent when time
// runs out; the function sets no value of its own for that case.
inline AnalyticsEvent ColorBlastFinishedByTime(const ColorBlastSteps& steps) {
    return ColorBlastStepsEvent("colorblast_finished", steps);
}

} // namespace Events
} // namespace Corvantis::Tessary

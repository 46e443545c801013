// Events of a tutorial's progress.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the events of a tutorial's start, steps and end. Each goes through TutorialEvent, which
// sets the tutorial's id and adds event_id only when there is one, so a tutorial outside an event
// has no such key.
inline AnalyticsEvent TutorialEvent(std::string name, const std::string& tutorialId, const std::string& eventId) {
    return AnalyticsEvent(std::move(name), {{"tutor_id", tutorialId}}).AddUnlessEmpty("event_id", eventId);
}

inline AnalyticsEvent TutorialStarted(const std::string& tutorialId, const std::string& eventId) {
    return TutorialEvent("g_tutor_show", tutorialId, eventId);
}

/// `step` counts from 1.
inline AnalyticsEvent TutorialStepCompleted(const std::string& tutorialId, const std::string& eventId, int step) {
    return TutorialEvent("g_tutor_step", tutorialId, eventId).Add("tutor_step", step);
}

// Sent for either ending: result is true when the tutorial was passed and false otherwise.
inline AnalyticsEvent TutorialCompleted(const std::string& tutorialId, const std::string& eventId, bool wasPassed) {
    return TutorialEvent("g_tutor_completed", tutorialId, eventId).Add("result", wasPassed);
}

} // namespace Corvantis::Tessary::Events

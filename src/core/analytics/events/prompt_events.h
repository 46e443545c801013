// Events of the player's answers to consent requests, permissions and recurring prompts.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the events for consent, push notifications, the community and tracking popups, and the
// star rating. Most are bare names, since the answer is the event itself; parameters appear just
// where one name covers several cases. The functions share no state and can be called in any
// order.
inline AnalyticsEvent TermsAccepted() {
    return AnalyticsEvent("terms_accepted");
}

inline AnalyticsEvent MediationConsentAccepted(bool onInitialization) {
    // True gives "initialization" and false gives "manual", so one event name covers both sources.
    return AnalyticsEvent("mediation_consent", {{"consent_source", onInitialization ? "initialization" : "manual"}});
}

inline AnalyticsEvent PushAccepted() {
    return AnalyticsEvent("push_accepted");
}

inline AnalyticsEvent PushOpened(const std::string& title) {
    // The title is sent under the key type exactly as passed, even when it is empty.
    return AnalyticsEvent("push_opened", {{"type", title}});
}

inline AnalyticsEvent CommunityGroupPopupOpened() {
    return AnalyticsEvent("community_modal_shown");
}

inline AnalyticsEvent CommunityGroupSubscribePressed() {
    return AnalyticsEvent("community_modal_subscribe_pressed");
}

inline AnalyticsEvent CommunityGroupPopupClosed() {
    return AnalyticsEvent("community_modal_closed");
}

// The AttPopup events are reported under names that begin with idfa_status, so search for that
// prefix.
inline AnalyticsEvent AttPopupOpened() {
    return AnalyticsEvent("idfa_status_modal_shown");
}

inline AnalyticsEvent AttPopupAllowClicked() {
    return AnalyticsEvent("idfa_status_allow_pressed");
}

inline AnalyticsEvent AttPopupClosed() {
    return AnalyticsEvent("idfa_status_modal_closed");
}

inline AnalyticsEvent RateitRate(int stars) {
    // The number of stars is reported as given; its range is not checked here.
    return AnalyticsEvent("rateit_rate", {{"stars", stars}});
}

} // namespace Corvantis::Tessary::Events

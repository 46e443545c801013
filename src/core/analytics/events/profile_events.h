// Events of the player's profile and of the leaderboards.
#pragma once

#include "core/analytics/analytics_event.h"

namespace Corvantis::Tessary::Events {

// Builds the events for the avatar and nickname modals and for the leaderboards. The modal events
// share ProfileEvent, which turns one flag into the type "edit" or "first", and the two confirming
// buttons add the avatar's id to that. The leaderboard events are built separately, and there the
// key type means something else.
inline AnalyticsEvent AvatarPressed() {
    return AnalyticsEvent("avatar_pressed");
}

inline AnalyticsEvent ProfileEvent(std::string name, bool hasProfileBeenSet) {
    // A false flag, meaning that no profile has been set yet, gives "first". The caller should
    // read the flag before saving the profile, or a first save would be reported as "edit".
    return AnalyticsEvent(std::move(name), {{"type", hasProfileBeenSet ? "edit" : "first"}});
}

inline AnalyticsEvent NicknameModalOpened(bool hasProfileBeenSet) {
    return ProfileEvent("nickname_modal_opened", hasProfileBeenSet);
}

inline AnalyticsEvent NicknameModalClosed(bool hasProfileBeenSet) {
    return ProfileEvent("nickname_modal_closed", hasProfileBeenSet);
}

inline AnalyticsEvent AvatarModalOpened(bool hasProfileBeenSet) {
    return ProfileEvent("avatar_modal_opened", hasProfileBeenSet);
}

inline AnalyticsEvent AvatarModalClosed(bool hasProfileBeenSet) {
    return ProfileEvent("avatar_modal_closed", hasProfileBeenSet);
}

// Although the button belongs to the nickname modal, item_id carries the avatar's id; the nickname
// itself is not reported.
inline AnalyticsEvent NicknameModalSavePressed(bool hasProfileBeenSet, const std::string& avatarId) {
    return ProfileEvent("nickname_modal_save_pressed", hasProfileBeenSet).Add("item_id", avatarId);
}

inline AnalyticsEvent AvatarModelOkayPressed(bool hasProfileBeenSet, const std::string& avatarId) {
    return ProfileEvent("avatar_modal_okay_pressed", hasProfileBeenSet).Add("item_id", avatarId);
}

// Here type is the constant "players", and the choice between global and local goes under
// location. Place and score are reported as passed, with no range check.
inline AnalyticsEvent LeaderboardsOpened(bool isGlobal, int userPlace, int userScore) {
    return AnalyticsEvent("leaderboard_open", {{"type", "players"},
                                               {"location", isGlobal ? "global" : "local"},
                                               {"user_place", userPlace},
                                               {"user_score", userScore}});
}

inline AnalyticsEvent LeaderboardsNoPlayers() {
    return AnalyticsEvent("leaderboard_no_players_found");
}

inline AnalyticsEvent LeaderboardsUnstableInternet() {
    return AnalyticsEvent("leaderboard_unstable_internet");
}

inline AnalyticsEvent LeaderboardsLoadingError(std::string_view reason) {
    // The reason goes in through SplitAndAdd instead of the plain Add used for ids, as
    // LogErrorEvent does with its text.
    return AnalyticsEvent("leaderboards_loading_error").SplitAndAdd("reason", reason);
}

} // namespace Corvantis::Tessary::Events

// The event names that each provider's dashboards know.
#include "models/analytics/event_filters.h"

#include <algorithm>

namespace Corvantis::Tessary::EventFilters {
namespace {

// clang-format off
constexpr std::string_view AttributionEvents[] = {
    "level_win_1", "level_win_2", "level_win_3", "level_win_4", "level_win_5", "level_win_10", "level_win_20",
    "level_win_50", "level_win_100", "level_win_150", "level_win_200", "level_win_500", "level_win_1000",
    "level_win_1500", "level_win_2000", "daily_bonus_collected", "star_chest_collected", "level_chest_collected",
    "weekly_challenge_collected_1", "weekly_challenge_collected_2", "weekly_challenge_collected_5",
    "weekly_challenge_collected_10", "weekly_challenge_collected_15", "weekly_challenge_collected_20",
    "weekly_challenge_collected_30", "gem_challenge_collected_small", "gem_challenge_collected_medium",
    "gem_challenge_collected_large", "coins_challenge_collected_small", "coins_challenge_collected_medium",
    "coins_challenge_collected_large", "segment_set_group_0", "segment_set_group_1", "segment_set_group_2",
    "segment_set_group_3", "segment_set_group_4", "purchase_coins", "purchase_pack", "purchase_remove_ads",
    "purchase_coins_for_subscribed", "purchase_subscription", "purchase_general", "portal_item_repaired",
    "ad_impression",
};

// The cloud provider receives these as well as all of the above.
constexpr std::string_view CloudEvents[] = {
    // Levels and boosts
    "level_action", "victory_modal_continue", "victory_modal_exit", "lives_get_more_try_again_pressed",
    "time_get_more_level_fail_pressed", "clear_bar_level_fail_pressed", "ingame_get_more_pressed",
    "ingame_get_more_bought", "pregame_get_more_pressed", "pregame_get_more_bought", "item_picked", "level_failed",
    "discoball_dropped", "discoball_used", "g_popup_action", "g_popup_show",
    // Lobby, daily bonus and chests
    "lives_get_more_home_pressed", "coins_get_more_home_pressed", "play_pressed", "daily_bonus_pressed",
    "star_chest_pressed", "level_chest_pressed",
    // Store and offers
    "store_main_pressed", "store_coins_pressed", "store_remove_ads_pressed", "in_app_purchase_offer_shown",
    "store_list_shown", "no_coins_store_shown", "store_was_not_shown", "iap_offer_show", "iap_offer_icon_active",
    "iap_offer_close",
    // Ads
    "ad_banner_show", "ad_banner_click", "ad_interstitial_show", "ad_interstitial_click", "ad_rewarded_show",
    "ad_banner_cached", "ad_interstitial_cached", "ad_rewarded_cached", "ad_rewarded_click", "ad_banner_fail_to_show",
    "ad_interstitial_fail_to_show", "ad_rewarded_fail_to_show", "ad_banner_not_loaded", "ad_interstitial_not_loaded",
    "ad_rewarded_not_loaded", "ad_reward_button_click", "ad_reward_button_hidden", "ad_reward_granted",
    // Challenges
    "weekly_challenge_pressed", "weekly_challenge_collected", "gem_challenge_pressed", "coins_challenge_pressed",
    // Portal
    "portal_available", "portal_completed", "portal_entered", "portal_exited", "portal_entered_failed",
    "portal_bonus_collected", "portal_not_enough_modal", "portal_not_enough_pressed", "portal_not_enough_closed",
    "portal_play_pressed", "portal_play_pressed_modal", "portal_modal_totur_play", "remote_portal_config_not_found",
    "asset_download_started", "asset_download_finished",
    // Race
    "race_icon_pressed", "race_start_modal_open", "race_start_modal_closed", "race_start_modal_start_pressed",
    "race_guide_opened", "race_guide_gotit_pressed", "race_started", "race_modal_opened", "race_modal_closed",
    "race_modal_play_pressed", "race_modal_claim_pressed", "race_modal_try_again_pressed", "race_chest_collected",
    "race_win", "race_lose", "race_home_btn_pressed", "races_passed_5", "races_passed_10", "races_passed_20",
    // Plane rush
    "rush_icon_pressed", "rush_start_modal_open", "rush_start_modal_closed", "rush_start_modal_start_pressed",
    "rush_guide_opened", "rush_guide_gotit_pressed", "rush_started", "rush_modal_opened", "rush_modal_closed",
    "rush_modal_claim_pressed", "rush_chest_collected", "rush_finished", "rushes_passed_5", "rushes_passed_10",
    "rushes_passed_20",
    // WinX
    "balloon_icon_pressed", "balloon_guide_opened", "balloon_guide_gotit_pressed", "balloon_start_modal_open",
    "balloon_start_modal_closed", "balloon_start_modal_start_pressed", "balloon_started", "balloon_network_error",
    "balloon_modal_opened", "balloon_modal_closed", "balloon_chest_collected", "balloon_win", "balloon_finished",
    // Color Blast
    "colorblast_icon_pressed", "colorblast_guide_opened", "colorblast_guide_gotit_pressed",
    "colorblast_start_modal_open", "colorblast_start_modal_start_pressed", "colorblast_started", "colorblast_win",
    "colorblast_network_error", "colorblast_modal_opened", "colorblast_modal_closed", "colorblast_gift_collected",
    "colorblast_finished", "tile_opened",
    // Endless Sale
    "endless_sale_completed", "endless_sale_network_error", "endless_sale_indicator_pressed",
    "endless_sale_reward_collected", "endless_sale_finished", "endless_sale_window_closed",
    "endless_sale_window_opened", "es_screen_open", "es_screen_close", "es_item_collected", "es_item_fail",
    "es_item_get_attempt", "es_icon_pressed", "es_icon_active", "es_replace_iap_reward", "es_available", "es_completed",
    "es_network_error",
    // Profile and leaderboards
    "avatar_pressed", "nickname_modal_opened", "nickname_modal_closed", "nickname_modal_save_pressed",
    "avatar_modal_opened", "avatar_modal_closed", "avatar_modal_okay_pressed", "leaderboard_open",
    "leaderboard_no_players_found", "leaderboard_unstable_internet", "leaderboards_loading_error",
    // Settings, consent and prompts
    "settings_pressed", "settings_button_pressed", "push_opened", "terms_accepted", "idfa_accepted", "push_accepted",
    "rateit_rate", "mediation_consent", "idfa_status_allow_pressed", "idfa_status_modal_shown",
    "idfa_status_modal_closed", "idfa_status_changed", "community_modal_shown", "community_modal_subscribe_pressed",
    "community_modal_closed", "settings_background_open", "settings_background_close", "settings_background_choose",
    "settings_background_error", "settings_toggle_pressed",
    // Tutorials and the application
    "bi_install", "game_initialized", "time_benchmark", "g_tutor_show", "g_tutor_completed", "g_tutor_step",
    "t_asset_hub_loaded", "t_view_model_open",
};
// clang-format on

} // namespace

// A name passes when it stands in either table, so an event added to the attribution table gets
// through here without a second entry. A name in neither table is refused by this filter and by
// the other two, and a new event stays refused until it is listed. Numbered events need an entry
// for each number: `level_win_10` passes through the attribution table, `races_passed_5` through
// the cloud table alone, and `level_win_6` is in neither and fails.
bool IsCloudEvent(std::string_view name) {
    // The attribution table is searched first, and the cloud table only when that finds nothing.
    // Similar names can sit in different tables: plain `weekly_challenge_collected` is found by
    // the second search, `weekly_challenge_collected_5` by the first, and
    // `weekly_challenge_collected_3` by neither. Dropping the first half would cut off the
    // purchases, the level milestones and `ad_impression`, which the cloud table does not repeat.
    return IsAttributionEvent(name) || std::ranges::count(CloudEvents, name) > 0;
}

// This table also serves as the first half of IsCloudEvent, so taking an entry out stops the event
// there too, unless the cloud table lists it. The answer depends on the name alone, so a caller
// with a numbered event has to build the full name, number included, before it asks. An empty name
// gives false, since no entry is empty.
bool IsAttributionEvent(std::string_view name) {
    // The comparison covers the length and every character, including case, and knows no prefixes:
    // the entry `level_win_1` does not let `level_win_12` through, though the longer text begins
    // with it. Any count above zero is a yes, so neither the order of the entries nor a repeated
    // one changes the answer. The table holds views of string literals, so a call copies no text.
    return std::ranges::count(AttributionEvents, name) > 0;
}

// The narrowest of the three filters. Its one name is in the attribution table as well, which
// makes `ad_impression` the only event that all three let through. A second event for this
// provider needs another comparison here, as an entry in a table has no effect on this function.
bool IsSocialEvent(std::string_view name) {
    // This literal stands apart from the attribution table, so renaming the event takes a change
    // in both places. With only the table changed, this filter would still accept the old name and
    // refuse the new one.
    return name == "ad_impression";
}

} // namespace Corvantis::Tessary::EventFilters

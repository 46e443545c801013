// Sets the analytics service up: a name filter for each provider, and the level number for the events that want it.
#include "core/analytics/analytics_provider.h"
#include "models/analytics/event_filters.h"
#include "models/levels/levels.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// clang-format off
constexpr std::string_view EvaluatedEvents[] = {
    // Levels and boosts
    "lives_get_more_try_again_pressed", "time_get_more_level_fail_pressed", "clear_bar_level_fail_pressed",
    "ingame_get_more_pressed", "ingame_get_more_bought", "pregame_get_more_pressed", "pregame_get_more_bought",
    // Lobby, daily bonus and chests
    "lives_get_more_home_pressed", "coins_get_more_home_pressed", "play_pressed", "star_chest_collected",
    "level_chest_collected",
    // Store and offers
    "store_main_pressed", "store_coins_pressed", "store_remove_ads_pressed", "store_list_shown", "iap_offer_show",
    "iap_offer_icon_active", "iap_offer_close",
    // Ads
    "ad_banner_show", "ad_interstitial_show", "ad_rewarded_show", "ad_banner_cached", "ad_interstitial_cached",
    "ad_rewarded_cached", "ad_banner_click", "ad_interstitial_click", "ad_rewarded_click", "ad_banner_fail_to_show",
    "ad_interstitial_fail_to_show", "ad_rewarded_fail_to_show", "ad_banner_not_loaded", "ad_interstitial_not_loaded",
    "ad_rewarded_not_loaded", "ad_reward_button_click", "ad_reward_button_hidden", "ad_reward_granted",
    // Challenges
    "weekly_challenge_collected",
    // Endless Sale
    "es_network_error", "es_completed", "es_available", "es_replace_iap_reward", "es_icon_pressed", "es_icon_active",
    "es_item_get_attempt", "es_item_fail", "es_item_collected", "es_screen_close", "es_screen_open",
    // Profile and leaderboards
    "avatar_pressed", "nickname_modal_opened", "nickname_modal_closed", "nickname_modal_save_pressed",
    "avatar_modal_opened", "avatar_modal_closed", "avatar_modal_okay_pressed",
    // Settings, consent and prompts
    "settings_pressed",
    // Tutorials and the application
    "g_tutor_show", "g_tutor_step", "g_tutor_completed", "t_asset_hub_loaded", "t_view_model_open",
};
// clang-format on

class LevelNumberFetcher final : public IParamsFetcher {
public:
    // The model is kept by reference and must outlive the providers, which share this fetcher.
    explicit LevelNumberFetcher(ILevelModel& levels) : _levels(levels) {}

    // Compares whole names, so "play_pressed" matches and "play" does not. An event that should
    // carry the level number has to be added to the list above.
    bool IsEvaluatedEvent(std::string_view eventName) const override {
        return std::ranges::count(EvaluatedEvents, eventName) > 0;
    }
    // The level is read when a provider completes the event. An event that was held back for
    // consent thus carries the level that is current at its delivery.
    void FillParams(AnalyticsEvent& event) const override { event.Add("level_num", _levels.CurrentLevelNumber()); }

private:
    ILevelModel& _levels;
};

// Nothing is kept here; the constructor only registers things with the service. A provider without
// a filter receives every event, so a new provider that should get a selection needs a line here.
struct AnalyticsRouting {
    AnalyticsRouting(IAnalyticsService& analytics, ILevelModel& levels) {
        // Each id may be given a filter once, as a second one makes AddFilter throw. Both
        // attribution providers share the same filter.
        analytics.AddFilter(AnalyticsProvidersIds::SecondAttribution, EventFilters::IsAttributionEvent);
        analytics.AddFilter(AnalyticsProvidersIds::Social, EventFilters::IsSocialEvent);
        analytics.AddFilter(AnalyticsProvidersIds::Attribution, EventFilters::IsAttributionEvent);
        analytics.AddFilter(AnalyticsProvidersIds::Cloud, EventFilters::IsCloudEvent);
        // One fetcher serves all providers. The service hands it to each of them only after
        // opening and once that provider is ready.
        analytics.AddParamsFetcher(std::make_shared<LevelNumberFetcher>(levels));
    }
};

} // namespace

void InstallAnalyticsRouting(Plinthos::Installer& installer) {
    // Eager for the sake of the constructor's side effects. Filters are looked up at delivery, so
    // they must be in place before the first event goes out, or it would reach every provider.
    installer.FastBind<AnalyticsRouting>().Eager();
}

} // namespace Corvantis::Tessary

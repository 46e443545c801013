// The per-level record.
#include "core/analytics/events/level_events.h"

#include <fmt/format.h>

namespace Corvantis::Tessary::Events {
namespace {

// Flattens a LevelAction into one "level_action" event, in a fixed order of parameters. The two
// boost tallies have no matching value type, so TallyText writes each as a JSON object in a text
// parameter.
std::string TallyText(const BoostTally& tally) {
    // Doubled braces are fmt's escape for literal ones. Counts 2, 0, 1, 0 give
    // {"Magnet":2,"Back":0,"Fan":1,"Freeze":0}. The fixed part is 36 characters and an int takes
    // at most 11, so the text stays within 80, below MaxParamLength.
    return fmt::format(R"({{"Magnet":{},"Back":{},"Fan":{},"Freeze":{}}})", tally.Magnet, tally.Back, tally.Fan,
                       tally.Freeze);
}

} // namespace

// Each Add returns the same temporary event, which is copied into the result before it is
// destroyed.
AnalyticsEvent LevelActionEvent(const LevelAction& action) {
    return AnalyticsEvent("level_action")
        .Add("type", action.Type)
        .Add("level_num", action.LevelNum)
        .Add("level_time", action.LevelTime)
        .Add("game_time", action.GameTime)
        .Add("booster_rush_level", action.BoosterRushLevel)
        .Add("booster_rush_applied_lightning", action.BoosterRushAppliedLightning)
        .Add("booster_rush_applied_time", action.BoosterRushAppliedTime)
        .Add("pregame_applied_megaLightning", action.PregameAppliedLightning)
        .Add("pregame_applied_megaTime", action.PregameAppliedClock)
        .Add("pregame_start_megaLightning", action.PregameStartLightning)
        .Add("pregame_start_megaTime", action.PregameStartClock)
        .Add("ingame_start", TallyText(action.IngameStart))
        .Add("ingame_applied", TallyText(action.IngameApplied))
        .Add("clear_deck_applied", action.ClearDeckApplied)
        .Add("extra_time_applied", action.ExtraTimeApplied)
        .Add("collected_stars", action.CollectedStars)
        .Add("lives_amount", action.LivesAmount)
        .Add("coins_amount", action.CoinsAmount)
        .Add("level_type", action.LevelType)
        .Add("resource_amount", action.PortalResourceAmount)
        .Add("resource_collected", action.PortalItemsCollectedCount);
}

} // namespace Corvantis::Tessary::Events

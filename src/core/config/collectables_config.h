// Schedules and prizes of the gem and coin challenges.
#pragma once

#include "core/config/config_section.h"
#include "core/config/reward.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

/// Window k opens `StartWeek` + k × `RepeatWeeks` weeks and `StartDay` days after 2000-01-01 UTC.
struct CollectablesChallengeConfig {
    bool Enabled = false;
    std::string RequiredItem;
    int StartDay = 0;
    /// 0 is a single window.
    int RepeatWeeks = 0;
    int StartWeek = 0;
    int MinLevel = 0;
    int HoursDuration = 0;
    /// How many items a level may hold, paired with the chances below as far as both go.
    std::vector<int> RequiredItemsLevelCounts;
    std::vector<float> RequiredItemsLevelCountChances;
    /// Items to collect for each reward level.
    std::vector<int> RequiredItems;
    std::vector<RewardSet> RewardSets;

    void Keys(auto& key) {
        key("enabled", Enabled);
        key("requiredItem", RequiredItem);
        key("startDay", StartDay);
        key("repeatWeeks", RepeatWeeks);
        key("startWeek", StartWeek);
        key("minLevel", MinLevel);
        key("duration", HoursDuration);
        key("requiredItemsLevelCounts", RequiredItemsLevelCounts);
        key("requiredItemsLevelCountChances", RequiredItemsLevelCountChances);
        key("requiredItems", RequiredItems);
        key("rewardSets", RewardSets);
    }
};

struct GemChallengeConfig : CollectablesChallengeConfig {};
using IGemChallengeConfigModel = ConfigSection<GemChallengeConfig>;

struct CoinsChallengeConfig : CollectablesChallengeConfig {};
using ICoinsChallengeConfigModel = ConfigSection<CoinsChallengeConfig>;

} // namespace Corvantis::Tessary

// Tuning of the plane rush.
#pragma once

#include "core/config/config_section.h"
#include "core/config/contest_config.h"
#include "core/config/reward.h"

#include <vector>

namespace Corvantis::Tessary {

struct RushTicketsChanceConfig {
    /// Percent; what a table leaves over wins no tickets.
    int Chance = 0;
    int Multiplier = 0;

    void Keys(auto& key) {
        key("Chance", Chance);
        key("Multiplier", Multiplier);
    }
};

struct PlaneStreakMovementChance {
    std::vector<RushTicketsChanceConfig> TicketsChanceConfigs;

    void Keys(auto& key) { key("TicketsChanceConfigs", TicketsChanceConfigs); }
};

struct PlaneMovementChanceByStreakConfig {
    /// Indexed by the player's win streak; longer streaks take the last.
    std::vector<PlaneStreakMovementChance> StreakMovementChances;

    void Keys(auto& key) { key("StreakMovementChances", StreakMovementChances); }
};

struct PlaneMovementChanceConfig {
    /// Each rival draws once for every full period of this length.
    float TimeInMinutes = 0;
    std::vector<RushTicketsChanceConfig> TicketsChanceConfigs;

    void Keys(auto& key) {
        key("TimeInMinutes", TimeInMinutes);
        key("TicketsChanceConfigs", TicketsChanceConfigs);
    }
};

/// The share of rivals who score on the first level; both ends are included.
struct FirstLevelEnemyPercent {
    int MinPercent = 0;
    int MaxPercent = 0;

    void Keys(auto& key) {
        key("MinPercent", MinPercent);
        key("MaxPercent", MaxPercent);
    }
};

struct WinStreak {
    int Value = 0;

    void Keys(auto& key) { key("Value", Value); }
};

struct PlaneRushConfig {
    int UnlockLevel = 0;
    int DurationHours = 0;
    /// The rest between two rushes.
    int DelayHours = 0;
    Tessary::FirstLevelEnemyPercent FirstLevelEnemyPercent;
    std::vector<WinStreak> WinStreaksMultipliers;
    PlaneMovementChanceByStreakConfig MovementChanceAfterWin;
    PlaneMovementChanceConfig MovementChanceByTime;
    std::vector<Reward> FirstPlaceRewards;
    std::vector<Reward> SecondPlaceRewards;
    std::vector<Reward> ThirdPlaceRewards;
    std::vector<Reward> FourthPlaceRewards;
    RewardSet FifthRewardSet;

    void Keys(auto& key) {
        key("UnlockLevel", UnlockLevel);
        key("DurationHours", DurationHours);
        key("DelayHours", DelayHours);
        key("FirstLevelEnemyPercent", FirstLevelEnemyPercent);
        key("WinStreaksMultipliers", WinStreaksMultipliers);
        key("MovementChanceAfterWin", MovementChanceAfterWin);
        key("MovementChanceByTime", MovementChanceByTime);
        key("FirstPlaceRewards", FirstPlaceRewards);
        key("SecondPlaceRewards", SecondPlaceRewards);
        key("ThirdPlaceRewards", ThirdPlaceRewards);
        key("FourthPlaceRewards", FourthPlaceRewards);
        key("FifthRewardSet", FifthRewardSet);
    }
};
using IPlaneRushConfigModel = ConfigSection<PlaneRushConfig>;

using PlaneRushRemoteConfig = ContestRemoteConfig<PlaneMovementChanceByStreakConfig, PlaneMovementChanceConfig>;

} // namespace Corvantis::Tessary

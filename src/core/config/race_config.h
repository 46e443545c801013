// Tuning of the boat race.
#pragma once

#include "core/config/config_section.h"
#include "core/config/contest_config.h"
#include "core/config/reward.h"

namespace Corvantis::Tessary {

/// Percent chances that a rival moves on by no level or one; two levels take whatever remains.
struct MovementChanceConfig {
    // With 50 here and 30 for one level, 20 percent remain for two.
    float ZeroLevel = 0;
    float OneLevel = 0;
    float TwoLevel = 0;

    void Keys(auto& key) {
        key("ZeroLevel", ZeroLevel);
        key("OneLevel", OneLevel);
        key("TwoLevel", TwoLevel);
    }
};

struct RaceConfig {
    int OpenLevel = 0;
    // The lower end of a range that stops short of MaxHours, so it has to be the smaller: 4 and 4
    // would leave no value between them.
    int MinHours = 0;
    /// Excluded.
    int MaxHours = 0;
    int TargetLevelCount = 0;
    // RaceRemoteConfig carries this key and the next as optional values of the same type, so a
    // change to the record alters both sources.
    MovementChanceConfig MovementChanceAfterWin;
    MovementChanceConfig MovementChanceByTime;
    // A set rather than a fixed list: two wins of the same place can pay differently.
    RewardSet FirstPlaceRewards;
    RewardSet SecondPlaceRewards;
    RewardSet ThirdPlaceRewards;

    void Keys(auto& key) {
        key("OpenLevel", OpenLevel);
        key("MinHours", MinHours);
        key("MaxHours", MaxHours);
        key("TargetLevelCount", TargetLevelCount);
        key("MovementChanceAfterWin", MovementChanceAfterWin);
        key("MovementChanceByTime", MovementChanceByTime);
        key("FirstPlaceRewards", FirstPlaceRewards);
        key("SecondPlaceRewards", SecondPlaceRewards);
        key("ThirdPlaceRewards", ThirdPlaceRewards);
    }
};
using IRaceConfigModel = ConfigSection<RaceConfig>;

using RaceRemoteConfig = ContestRemoteConfig<MovementChanceConfig, MovementChanceConfig>;

} // namespace Corvantis::Tessary

// Tuning of the daily bonus and the two chests.
#pragma once

#include "core/config/config_section.h"
#include "core/config/reward.h"

#include <vector>

namespace Corvantis::Tessary {

struct DailyBonusConfig {
    int UnlockLevel = 0;
    /// One for each consecutive day; after the last the round begins again.
    std::vector<Reward> Rewards;

    void Keys(auto& key) {
        key("unlockLevel", UnlockLevel);
        key("rewards", Rewards);
    }
};
using IDailyBonusConfigModel = ConfigSection<DailyBonusConfig>;

struct LevelChestConfig {
    int LevelInterval = 0;

    void Keys(auto& key) { key("levelInterval", LevelInterval); }
};
using ILevelChestConfigModel = ConfigSection<LevelChestConfig>;

struct StarChestConfig {
    int StarsInterval = 0;

    void Keys(auto& key) { key("starsInterval", "StarsInterval", StarsInterval); }
};
using IStarChestConfigModel = ConfigSection<StarChestConfig>;

} // namespace Corvantis::Tessary

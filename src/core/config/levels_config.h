// Which levels are played, how hard they are, and what a win is worth.
#pragma once

#include "core/config/config_section.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct BaseLevelsConfig {
    /// Used when the remote configuration names no set.
    std::string BaseLevelsSet;

    void Keys(auto& key) { key("BaseLevelsSet", BaseLevelsSet); }
};
using IBaseLevelsConfigModel = ConfigSection<BaseLevelsConfig>;

struct LevelCompletionConfig {
    /// A win earns a star for each of these fractions of the level's time that is still left.
    std::vector<float> StarsThresholds;

    void Keys(auto& key) { key("starsThresholds", StarsThresholds); }
};
using ILevelCompletionConfigModel = ConfigSection<LevelCompletionConfig>;

struct MiscsConfig {
    /// Up to this level the game starts in the level instead of on the main screen.
    int FirstExitToMainScreenAfter = 0;

    void Keys(auto& key) { key("firstExitToMainScreenAfter", FirstExitToMainScreenAfter); }
};
using IMiscsConfigModel = ConfigSection<MiscsConfig>;

struct DifficultyGroupConfig {
    /// Seconds of summed solving time that separate this group from the one before.
    int SolvingThreshold = 0;
    /// Multiplies the number of items that are no goal.
    float Difficulty = 0;

    void Keys(auto& key) {
        key("solvingThreshold", SolvingThreshold);
        key("difficulty", Difficulty);
    }
};

/// Players are sorted into groups by how fast they first solve a range of levels.
struct DifficultyGroupsConfig {
    int LevelFromStartSolvingTrack = 0;
    int LevelToEndSolvingTrack = 0;
    float UnselectedGroupDifficulty = 0;
    std::vector<DifficultyGroupConfig> Groups;

    void Keys(auto& key) {
        key("levelFromStartSolvingTrack", LevelFromStartSolvingTrack);
        key("levelToEndSolvingTrack", LevelToEndSolvingTrack);
        key("unselectedGroupDifficulty", UnselectedGroupDifficulty);
        key("groups", Groups);
    }
};
using IDifficultyGroupsConfigModel = ConfigSection<DifficultyGroupsConfig>;

} // namespace Corvantis::Tessary

// A Color Blast event as the host describes it, and the player's progress in it as the state file keeps it.
#pragma once

#include "core/analytics/events/event_stage.h"
#include "core/config/reward.h"
#include "models/color_blast/color_blast_color.h"
#include "models/meta_events/meta_event_records.h"

#include <cmath>

namespace Corvantis::Tessary {

struct ColorBlastResourceChancesModel {
    int Count = 0;
    float Chance = 0;

    void Keys(auto& key) {
        key("Count", Count);
        key("Chance", Chance);
    }
};

/// How many hammers of one colour a level may carry. What the chances leave of 1 is the chance of none.
struct ColorBlastResourcesModel {
    ColorBlastColorType Color{};
    std::vector<ColorBlastResourceChancesModel> ResourcesChances;

    void Keys(auto& key) {
        key("Color", Color);
        key("ResourcesChances", ResourcesChances);
    }
};

struct ColorBlastRewardModel {
    /// The number of open cells that earns it.
    int Level = 0;
    std::vector<Reward> RewardConfigs;

    void Keys(auto& key) {
        key("Level", Level);
        key("RewardConfigs", RewardConfigs);
    }
};

struct ColorBlastModel {
    std::string PictureBucketPath;
    /// Rows of one length, from the top.
    std::vector<std::vector<ColorBlastColorType>> Grid;
    std::vector<ColorBlastResourcesModel> Resources;
    std::vector<ColorBlastRewardModel> Rewards;

    void Keys(auto& key) {
        key("PictureBucketPath", PictureBucketPath);
        key("Grid", Grid);
        key("Resources", Resources);
        key("Rewards", Rewards);
    }
};

struct ColorBlastEventModel : MetaEventsModel {
    ColorBlastModel Content;

    void Keys(auto& key) {
        MetaEventsModel::Keys(key);
        key("ColorBlastModel", Content);
    }
};

using ColorBlastEventStateType = EventStage;

/// A column and a row.
struct ColorBlastPosition {
    int X = 0;
    int Y = 0;

    bool operator==(const ColorBlastPosition&) const = default;

    void Keys(auto& key) {
        key("x", X);
        key("y", Y);
        // Part of the file's form, though nothing reads it back.
        float magnitude = std::hypot(static_cast<float>(X), static_cast<float>(Y));
        key("magnitude", magnitude);
    }
};

struct ColorBlastChunkStateModel {
    ColorBlastColorType ColorType{};
    ColorBlastPosition Position;
    bool IsOpen = false;

    void Keys(auto& key) {
        key("ColorType", ColorType);
        key("Position", Position);
        key("IsOpen", IsOpen);
    }
};

struct ColorBlastChunkContainerStateModel {
    ColorBlastColorType ColorType{};
    bool IsCompleted = false;
    std::vector<ColorBlastChunkStateModel> ChunkStateModels;

    void Keys(auto& key) {
        key("ColorType", ColorType);
        key("IsCompleted", IsCompleted);
        key("ChunkStateModels", ChunkStateModels);
    }
};

struct ColorBlastStateModel : MetaEventStateModel {
    ColorBlastEventStateType StateType = ColorBlastEventStateType::ReadyToStart;
    /// The number of open cells.
    int PassedLevels = 0;
    std::vector<ColorBlastChunkContainerStateModel> ChunkContainers;
    std::vector<LevelRewardStateModel> RewardStateModels;

    void Keys(auto& key) {
        MetaEventStateModel::Keys(key);
        key("StateType", StateType);
        key("PassedLevels", PassedLevels);
        key("ChunkContainers", ChunkContainers);
        key("RewardStateModels", RewardStateModels);
    }
};

struct ColorBlastStateModelContainer {
    std::vector<std::shared_ptr<ColorBlastStateModel>> ColorBlastStateModels;

    void Keys(auto& key) { key("ColorBlastStateModels", ColorBlastStateModels); }
};

} // namespace Corvantis::Tessary

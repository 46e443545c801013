// What the host says about a WinX event, and what the player's progress in it is saved as.
#pragma once

#include "core/analytics/events/event_stage.h"
#include "core/config/reward.h"
#include "models/meta_events/meta_event_records.h"

namespace Corvantis::Tessary {

struct WinXRewardModel {
    /// The name of a `ChestType`.
    std::string ChestType;
    /// The step at which the chest stands.
    int Level = 0;
    std::vector<Reward> RewardConfigs;

    void Keys(auto& key) {
        key("ChestType", ChestType);
        key("Level", Level);
        key("RewardConfigs", RewardConfigs);
    }
};

struct WinXModel {
    std::string BackgroundBucketPath;
    std::string ForegroundBucketPath;
    std::string IndicatorIconBucketPath;
    std::string InfoPopupIconBucketPath;
    /// In the order in which they are handed out.
    std::vector<WinXRewardModel> RewardModels;
    /// Ascending, and the last one is `MaxLevels`.
    std::vector<int> CheckPoints;
    int MaxLevels = 0;

    void Keys(auto& key) {
        key("BackgroundBucketPath", BackgroundBucketPath);
        key("ForegroundBucketPath", ForegroundBucketPath);
        key("IndicatorIconBucketPath", IndicatorIconBucketPath);
        key("InfoPopupIconBucketPath", InfoPopupIconBucketPath);
        key("RewardModels", RewardModels);
        key("CheckPoints", CheckPoints);
        key("MaxLevels", MaxLevels);
    }
};

struct WinXEventModel : MetaEventsModel {
    std::optional<Tessary::WinXModel> WinXModel;

    void Keys(auto& key) {
        MetaEventsModel::Keys(key);
        key("WinXModel", WinXModel);
    }
};

using WinXEventStateType = EventStage;

struct WinXStateModel : MetaEventStateModel {
    WinXEventStateType StateType = WinXEventStateType::ReadyToStart;
    int PassedLevels = 0;
    std::vector<std::shared_ptr<LevelRewardStateModel>> RewardStateModels;

    void Keys(auto& key) {
        MetaEventStateModel::Keys(key);
        key("StateType", StateType);
        key("PassedLevels", PassedLevels);
        key("RewardStateModels", RewardStateModels);
    }
};

struct WinXStateModelContainer {
    std::vector<std::shared_ptr<WinXStateModel>> WinXStateModels;

    void Keys(auto& key) { key("WinXStateModels", WinXStateModels); }
};

} // namespace Corvantis::Tessary

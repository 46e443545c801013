// The portal's configuration, and the player's progress as it is saved.
#pragma once

#include "core/config/reward.h"
#include "core/storage/state_entries.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct PortalLevelItemConfig {
    std::string Id;
    int ResourcePrice = 0;

    void Keys(auto& key) {
        key("Id", Id);
        key("ResourcePrice", ResourcePrice);
    }
};

struct PortalGroupsLevelConfig {
    std::string Id;
    std::vector<PortalLevelItemConfig> PortalLevels;

    void Keys(auto& key) {
        key("Id", Id);
        key("PortalLevels", PortalLevels);
    }
};

struct PortalRewardsConfig {
    std::string Id;
    /// The number of repaired items at which the step pays.
    int Queue = 0;
    std::vector<Reward> Rewards;

    void Keys(auto& key) {
        key("Id", Id);
        key("Queue", Queue);
        key("Rewards", Rewards);
    }
};

struct TimerConditionConfig {
    std::string Date;

    void Keys(auto& key) { key("Date", Date); }
};

struct OpenedArchConditionConfig {
    /// The `Id` of an earlier arch, not its `ArchId`.
    std::string ArchId;

    void Keys(auto& key) { key("ArchId", ArchId); }
};

/// A date wins over an arch. With neither, the arch is open from the start.
struct ConditionConfig {
    TimerConditionConfig Timer;
    OpenedArchConditionConfig OpenedArch;

    void Keys(auto& key) {
        key("Timer", Timer);
        key("OpenedArch", OpenedArch);
    }
};

struct PortalArchLevelConfig {
    /// Also the prefix of its scene and previews.
    std::string Id;
    /// The template of its card on the map.
    std::string ArchId;
    std::string ResourceId;
    /// What the closed card counts down to. It opens nothing: that is the condition's job.
    std::string OpenDate;
    ConditionConfig Condition;
    /// Repaired strictly in this order.
    std::vector<PortalGroupsLevelConfig> PortalGroups;
    std::vector<PortalRewardsConfig> PortalRewards;

    void Keys(auto& key) {
        key("Id", Id);
        key("ArchId", ArchId);
        key("ResourceId", ResourceId);
        key("OpenDate", OpenDate);
        key("Condition", Condition);
        key("PortalGroups", PortalGroups);
        key("PortalRewards", PortalRewards);
    }
};

struct PortalResourceConfig {
    /// The key of its count, the path of its icon, and the id under which collected items are credited.
    std::string Id;
    /// The special item that levels carry.
    std::string ItemId;
    int StartValue = 0;

    void Keys(auto& key) {
        key("Id", Id);
        key("ItemId", ItemId);
        key("StartValue", StartValue);
    }
};

struct PortalResourcesConfig {
    std::vector<PortalResourceConfig> PortalResources;

    void Keys(auto& key) { key("PortalResources", PortalResources); }
};

struct PortalConfig {
    /// In the order of the map.
    std::vector<PortalArchLevelConfig> PortalArchLevels;
    PortalResourcesConfig Resources;

    void Keys(auto& key) {
        key("PortalArchLevels", PortalArchLevels);
        key("PortalResourcesConfig", Resources);
    }
};

/// Each record stays where it is while its list grows, so that an arch can write straight into it.
template <class Record>
using StateRecords = std::vector<std::shared_ptr<Record>>;

/// Nothing is ever removed: what a later configuration brings back is found as the player left it.
template <class Record>
Record& FindOrAddRecord(StateRecords<Record>& records, const std::string& id) {
    return *FindOrAddEntry(records, {.Id = id});
}

struct PortalItemStateModel {
    std::string Id;
    bool IsOpened = false;
    bool SeenWhileRepairable = false;

    void Keys(auto& key) {
        key("Id", Id);
        key("IsOpened", IsOpened);
        key("SeenWhileRepairable", SeenWhileRepairable);
    }
};

struct PortalGroupStateModel {
    std::string Id;
    bool IsFinished = false;
    StateRecords<PortalItemStateModel> Items;

    void Keys(auto& key) {
        key("Id", Id);
        key("IsFinished", IsFinished);
        key("Items", Items);
    }
};

struct PortalRewardStateModel {
    std::string Id;
    bool IsOpened = false;

    void Keys(auto& key) {
        key("Id", Id);
        key("IsOpened", IsOpened);
    }
};

struct PortalArchStateModel {
    std::string Id;
    bool IsOpen = false;
    bool IsFinished = false;
    StateRecords<PortalGroupStateModel> Groups;
    StateRecords<PortalRewardStateModel> Rewards;

    void Keys(auto& key) {
        key("Id", Id);
        key("IsOpen", IsOpen);
        key("IsFinished", IsFinished);
        key("Groups", Groups);
        key("Rewards", Rewards);
    }
};

struct PortalStateModel {
    std::string CurrentPortalId;
    StateRecords<PortalArchStateModel> Portals;

    void Keys(auto& key) {
        key("CurrentPortalId", CurrentPortalId);
        key("Portals", Portals);
    }
};

} // namespace Corvantis::Tessary

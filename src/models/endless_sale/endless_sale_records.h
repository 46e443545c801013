// The endless sale's JSON: what the asset host schedules, and what the game keeps of the player's way along the chain.
#pragma once

#include "core/analytics/events/endless_sale_events.h"
#include "core/config/reward.h"
#include "models/meta_events/meta_event_records.h"

#include <cstdint>

namespace Corvantis::Tessary {

enum class EndlessSaleLayoutType { Half, Full };
enum class EndlessSaleEventStateType { Unknown = -100, InProcess = 0, Offline = 1 };

/// Any text but "reward" and "paid" is free.
inline EndlessSalePriceType ParsePriceType(std::string_view name) {
    using enum EndlessSalePriceType;
    return name == "paid" ? Paid : name == "reward" ? Reward : Free;
}

inline EndlessSaleLayoutType ParseLayoutType(std::string_view name) {
    return name == "full" ? EndlessSaleLayoutType::Full : EndlessSaleLayoutType::Half;
}

// The schedule. Whatever is optional here is required, and optional only so that its absence can be told.

/// A fixed offer, or a template for generated ones. A template's price and cooldown are not read.
struct EndlessSaleRewardModel {
    std::string Id;
    std::string InAppId;
    std::string PriceType;
    /// Claiming this offer holds back the next one of its price type for so long.
    int CooldownSec = 0;
    std::optional<std::vector<Reward>> Rewards;

    void Keys(auto& key) {
        key("Id", Id);
        key("InAppId", InAppId);
        key("PriceType", PriceType);
        key("CooldownSec", CooldownSec);
        key("Rewards", Rewards);
    }
};

/// After the fixed offers the chain goes on in blocks: some free gifts, then one offer of `PaidType`.
struct EndlessSaleRandomElementsModel {
    int FreeGiftsMin = 0;
    int FreeGiftsMax = 0;
    std::string PaidType;
    int PaidCooldownSec = 0;
    std::optional<std::vector<EndlessSaleRewardModel>> FreeGifts;
    std::optional<std::vector<EndlessSaleRewardModel>> PaidGifts;

    void Keys(auto& key) {
        key("FreeGiftsMin", FreeGiftsMin);
        key("FreeGiftsMax", FreeGiftsMax);
        key("PaidType", PaidType);
        key("PaidCooldownSec", PaidCooldownSec);
        key("FreeGifts", FreeGifts);
        key("PaidGifts", PaidGifts);
    }
};

struct EndlessSaleEventDataModel {
    std::string RewardsLayoutType;
    std::optional<std::vector<EndlessSaleRewardModel>> Elements;
    std::optional<EndlessSaleRandomElementsModel> RandomElements;

    void Keys(auto& key) {
        key("RewardsLayoutType", RewardsLayoutType);
        key("Elements", Elements);
        key("RandomElements", RandomElements);
    }
};

struct EndlessSaleEventsModel : MetaEventsModel {
    std::optional<EndlessSaleEventDataModel> EventDataModel;

    void Keys(auto& key) {
        MetaEventsModel::Keys(key);
        key("EventDataModel", EventDataModel);
    }
};

// The state file.

struct EndlessSaleRewardStateModel {
    std::string Id;
    bool WasTaken = false;

    void Keys(auto& key) {
        key("Id", Id);
        key("WasTaken", WasTaken);
    }
};

/// Holds the whole offer, which so outlasts a change of its template.
struct GeneratedEndlessSaleRewardStateModel : EndlessSaleRewardStateModel {
    std::string InAppId;
    EndlessSalePriceType PriceType = EndlessSalePriceType::Free;
    int CooldownSec = 0;
    std::vector<Reward> Rewards;

    void Keys(auto& key) {
        EndlessSaleRewardStateModel::Keys(key);
        key("InAppId", InAppId);
        key("PriceType", PriceType);
        key("CooldownSec", CooldownSec);
        key("Rewards", Rewards);
    }
};

struct EndlessSaleStateModel : MetaEventStateModel {
    bool IsStarted = false;
    bool ShouldBeShownFromLobby = false;
    /// Returns to the game since the window was last due.
    int FocusCount = 0;
    EndlessSaleLayoutType LayoutType = EndlessSaleLayoutType::Half;
    EndlessSaleEventStateType StateType = EndlessSaleEventStateType::InProcess;
    std::vector<std::shared_ptr<EndlessSaleRewardStateModel>> RewardStateModels;
    /// For reporting a sale that ended while the game was closed.
    bool FirstUnclaimedRewardIsFree = false;
    std::vector<std::shared_ptr<GeneratedEndlessSaleRewardStateModel>> GeneratedRewardStateModels;
    Ticks NextPaidRewardCollectTimestampUtc = 0;
    Ticks NextAdRewardCollectTimestampUtc = 0;
    int NextFreeRewardGenerateIndex = 0;
    int NextPaidRewardGenerateIndex = 0;
    std::int64_t GlobalRewardGenerateIndex = 0;

    void Keys(auto& key) {
        MetaEventStateModel::Keys(key);
        key("IsStarted", IsStarted);
        key("ShouldBeShownFromLobby", ShouldBeShownFromLobby);
        key("FocusCount", FocusCount);
        key("LayoutType", LayoutType);
        key("StateType", StateType);
        key("RewardStateModels", RewardStateModels);
        key("FirstUnclaimedRewardIsFree", FirstUnclaimedRewardIsFree);
        key("GeneratedRewardStateModels", GeneratedRewardStateModels);
        key("NextPaidRewardCollectTimestampUtc", NextPaidRewardCollectTimestampUtc);
        key("NextAdRewardCollectTimestampUtc", NextAdRewardCollectTimestampUtc);
        key("NextFreeRewardGenerateIndex", NextFreeRewardGenerateIndex);
        key("NextPaidRewardGenerateIndex", NextPaidRewardGenerateIndex);
        key("GlobalRewardGenerateIndex", GlobalRewardGenerateIndex);
    }
};

struct EndlessSaleState {
    std::vector<std::shared_ptr<EndlessSaleStateModel>> EventStateModels;

    void Keys(auto& key) { key("EventStateModels", EventStateModels); }
};

} // namespace Corvantis::Tessary

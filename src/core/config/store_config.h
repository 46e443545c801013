// What the store sells and when it opens by itself.
#pragma once

#include "core/config/config_section.h"
#include "core/config/reward.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct StorePurchase {
    /// The product's id with the billing service.
    std::string PurchaseItemId;

    void Keys(auto& key) { key("PurchaseItemId", PurchaseItemId); }
};

struct PurchaseData {
    Tessary::StorePurchase StorePurchase;

    void Keys(auto& key) { key("StorePurchase", StorePurchase); }
};

struct StoreItemConfig {
    std::string Id;
    /// "RemoveAds", "Simple", "Bundle", "Subscribe" or "RelaxMode"; anything else counts as the first.
    std::string StoreType;
    /// Localisation keys, this and the next.
    std::string Label;
    std::string Description;
    std::vector<Reward> Rewards;
    Tessary::PurchaseData PurchaseData;

    void Keys(auto& key) {
        key("Id", Id);
        key("StoreType", StoreType);
        key("Label", Label);
        key("Description", Description);
        key("Rewards", Rewards);
        key("PurchaseData", PurchaseData);
    }
};

/// A step of 0 means only at the minimum level, and -1 at every level from there on.
struct StoreOpenConfig {
    int MinLevelNoAds = 0;
    int StepNoAds = 0;
    int MinLevel = 0;
    int MaxLevel = 0;
    int Step = 0;

    void Keys(auto& key) {
        key("MinLevelNoAds", MinLevelNoAds);
        key("StepNoAds", StepNoAds);
        key("MinLevel", MinLevel);
        key("MaxLevel", MaxLevel);
        key("Step", Step);
    }
};

/// Spans two keys of the configuration's root.
struct StoreConfig {
    std::vector<StoreItemConfig> StoreItemConfigs;
    Tessary::StoreOpenConfig StoreOpenConfig;

    void Keys(auto& key) {
        key("storeConfigs", StoreItemConfigs);
        key("storeOpenConfig", StoreOpenConfig);
    }
};
using IStoreConfigModel = ConfigSection<StoreConfig>;

struct RelaxModeConfig {
    /// Defeats in one launch after which the offer opens by itself.
    int StartDefeatCount = 0;
    /// Only reported to analytics.
    int ActiveTime = 0;
    /// Seconds for which the offer's button stays after the first showing.
    int HideOfferTime = 0;

    void Keys(auto& key) {
        key("StartDefeatCount", StartDefeatCount);
        key("ActiveTime", ActiveTime);
        key("HideOfferTime", HideOfferTime);
    }
};
using IRelaxModeConfigModel = ConfigSection<RelaxModeConfig>;

} // namespace Corvantis::Tessary

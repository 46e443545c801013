// What coins buy.
#pragma once

#include "core/config/config_section.h"
#include "core/config/reward.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

/// A purchase with one level for each price. The game modes spell the keys in their own way.
struct PurchaseConfig {
    std::string Id;
    std::vector<int> Prices;
    /// May be shorter than the prices; the missing levels are worth 0.
    std::vector<float> Values;
    /// May be shorter than the prices; the missing levels grant nothing.
    std::vector<Reward> Rewards;

    void Keys(auto& key) {
        key("id", "Id", Id);
        key("price", "Prices", Prices);
        key("value", "Values", Values);
        key("rewards", "Rewards", Rewards);
    }
};

struct CoinsEconomyConfig {
    int InitialAmount = 0;
    std::vector<PurchaseConfig> PurchaseConfigs;

    void Keys(auto& key) {
        key("initialAmount", InitialAmount);
        key("purchaseConfigs", PurchaseConfigs);
    }
};
using ICoinsEconomyConfigModel = ConfigSection<CoinsEconomyConfig>;

} // namespace Corvantis::Tessary

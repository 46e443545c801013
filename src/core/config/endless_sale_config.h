// What the game itself must know of the endless sale; its offers come from the asset host.
#pragma once

#include "core/config/config_section.h"
#include "core/config/reward.h"

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct EndlessSaleConfig {
    /// Read only on the remote record, where it says that the two counts apply.
    bool IsEnabled = false;
    /// Returns to the game before the window opens by itself.
    int FocusCountToShow = 0;
    /// Seconds away that make a return count.
    int UnfocusedSecToCountFocus = 0;

    void Keys(auto& key) {
        key("isEnabled", IsEnabled);
        key("focusCountToShow", FocusCountToShow);
        key("unfocusedSecToCountFocus", UnfocusedSecToCountFocus);
    }
};
using IEndlessSaleConfigModel = ConfigSection<EndlessSaleConfig>;

struct EndlessSaleRewardConfig {
    /// A product id that no store item uses.
    std::string Id;
    std::vector<Reward> Rewards;

    void Keys(auto& key) {
        key("Id", Id);
        key("Rewards", Rewards);
    }
};

struct EndlessSaleEventConfig {
    std::vector<EndlessSaleRewardConfig> RewardConfigs;

    void Keys(auto& key) { key("rewardConfigs", RewardConfigs); }
};
using IEndlessSaleEventConfigModel = ConfigSection<EndlessSaleEventConfig>;

} // namespace Corvantis::Tessary

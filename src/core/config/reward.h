// Rewards as every configuration writes them. Some files capitalise the keys and some do not; both are read.
#pragma once

#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct Reward {
    std::string Id;
    /// An amount, or seconds for a timed reward.
    float Value = 0;

    bool operator==(const Reward&) const = default;

    void Keys(auto& key) {
        key("Id", "id", Id);
        key("Value", "value", Value);
    }
};

struct RewardGroupElement {
    Tessary::Reward Reward;
    /// A probability from 0 to 1.
    float Chance = 0;

    void Keys(auto& key) {
        key("Reward", "reward", Reward);
        key("Chance", "chance", Chance);
    }
};

/// Alternatives, of which a draw takes one.
struct RewardGroup {
    std::vector<RewardGroupElement> Elements;

    void Keys(auto& key) { key("Elements", "elements", Elements); }
};

/// Random rewards: one draw from each group.
struct RewardSet {
    std::vector<RewardGroup> Groups;

    void Keys(auto& key) { key("Groups", "groups", Groups); }
};

} // namespace Corvantis::Tessary

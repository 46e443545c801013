// One thing that the store sells, as a window shows it.
#pragma once

#include "core/config/reward.h"

#include <memory>

namespace Engine {
struct Sprite;
}

namespace Corvantis::Tessary {

enum class StoreType { RemoveAds, Simple, Bundle, Subscribe, RelaxMode };

struct StoreRewardModel {
    std::shared_ptr<const Engine::Sprite> Sprite;
    Tessary::Reward Reward;
};

struct StoreItemModel {
    std::string Id;
    std::string LabelKey;
    std::string DescriptionKey;
    StoreType Type = StoreType::RemoveAds;
    std::vector<StoreRewardModel> Rewards;
    std::string PurchaseItemId;
    std::string Price;
};

using StoreItems = std::vector<StoreItemModel>;

} // namespace Corvantis::Tessary

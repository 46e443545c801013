// What the running collectables challenges put on a level.
#pragma once

#include "core/assets/item.h"

#include <vector>

namespace Corvantis::Tessary {

class ICollectablesItemsCreationProvider {
public:
    virtual ~ICollectablesItemsCreationProvider() = default;

    virtual std::vector<ItemCount> GetItemsToCreate() = 0;
};

} // namespace Corvantis::Tessary

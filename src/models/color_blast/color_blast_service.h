// Color Blast: a picture uncovered with the coloured hammers that the player collects in levels.
#pragma once

#include "core/assets/item.h"

#include <vector>

namespace Corvantis::Tessary {

class IColorBlastService {
public:
    virtual ~IColorBlastService() = default;

    virtual void Init() = 0;
    /// The hammers for the level being started; none while no event runs.
    virtual std::vector<ItemCount> GetSpecialItemsToCreate() = 0;
    /// Takes the whole tally of a won level and keeps its own items.
    virtual void SetCollectedItems(const std::vector<ItemCount>& items) = 0;
};

} // namespace Corvantis::Tessary

// Color Blast: a picture uncovered with the coloured hammers that the player collects in levels.
#pragma once

#include "core/assets/item.h"
#include "models/meta_events/meta_event_service.h"

#include <vector>

namespace Corvantis::Tessary {

class ColorBlast;

inline constexpr const char* ColorBlastFirstVisitTutorial = "ColorBlastFirstVisit";

class IColorBlastService : public IMetaEventService<ColorBlast> {
public:
    /// The hammers for the level being started; none while no event runs.
    virtual std::vector<ItemCount> GetSpecialItemsToCreate() = 0;
    /// Takes the whole tally of a won level and keeps its own items.
    virtual void SetCollectedItems(const std::vector<ItemCount>& items) = 0;
};

} // namespace Corvantis::Tessary

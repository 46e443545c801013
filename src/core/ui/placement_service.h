// Where the slots of the stash are in the field's world.
#pragma once

#include "engine/math/vector.h"

namespace Corvantis::Tessary {

class IPlacementService {
public:
    virtual ~IPlacementService() = default;

    /// The middle of that slot, counted from the left, of the node tagged "StashRect".
    virtual Engine::Vec3 GetPositionForStashPoppedObj(int index) = 0;
};

} // namespace Corvantis::Tessary

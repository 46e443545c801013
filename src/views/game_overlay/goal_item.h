// What a goal's counter, the view "GoalItem", is created with.
#pragma once

#include "plinthos/payload.h"

namespace Corvantis::Tessary {

struct GoalItemPayload : Plinthos::IPayload {
    explicit GoalItemPayload(size_t positionIndex) : PositionIndex(positionIndex) {}

    /// Into the field model's goals.
    size_t PositionIndex;
};

} // namespace Corvantis::Tessary

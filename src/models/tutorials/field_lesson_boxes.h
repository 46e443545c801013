// Where the level screen's lessons lay their boxes: over the field, clear of the controls around it.
// Rectangles are fractions of the screen from its bottom left.
#pragma once

#include "engine/math/rect.h"

namespace Corvantis::Tessary {

/// From the top of the stash to the foot of the goals.
struct FieldSpan {
    Engine::Rect Stash;
    Engine::Rect Goals;

    float Bottom() const { return Stash.Max.y; }
    float Top() const { return Goals.Min.y; }

    /// As wide as the stash, which a wide screen leaves narrower than itself.
    Engine::Rect Across(float bottom, float top) const { return {{Stash.Min.x, bottom}, {Stash.Max.x, top}}; }

    /// Along the foot of the field, just above the stash.
    Engine::Rect AlongTheFoot(float height) const {
        const float bottom = Bottom() + Gap;
        return Across(bottom, bottom + height);
    }

    /// Along the foot of the field, or along its head when the item is in the lower half, so that the hand that
    /// hangs below the item stays clear of the box.
    Engine::Rect AwayFrom(Engine::Vec2 item, float height) const {
        if (item.y > (Bottom() + Top()) / 2)
            return AlongTheFoot(height);
        const float top = Top() - Gap;
        return Across(top - height, top);
    }

    /// Between a box and the edge of the field that it lies along.
    static constexpr float Gap = 0.01f;
};

} // namespace Corvantis::Tessary

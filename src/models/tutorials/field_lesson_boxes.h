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

    /// Along the foot of the field or along its head, whichever leaves more room between the box and the item with
    /// the hand that hangs below it, so that a toy that settles a little after the box is laid out stays clear of it.
    Engine::Rect AwayFrom(Engine::Vec2 item, float height) const {
        const Engine::Rect foot = AlongTheFoot(height);
        const float top = Top() - Gap;
        const Engine::Rect head = Across(top - height, top);
        if (item.y - HandBelowItem - foot.Max.y >= head.Min.y - item.y)
            return foot;
        return head;
    }

    /// Between a box and the edge of the field that it lies along.
    static constexpr float Gap = 0.01f;
    /// From the middle of a toy to the foot of the hand that points at it from below, on a phone; a tablet's is
    /// shorter.
    static constexpr float HandBelowItem = 0.15f;
};

} // namespace Corvantis::Tessary

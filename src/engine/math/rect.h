// An axis-aligned rectangle, and distances from the four sides of one.
#pragma once

#include "engine/math/vector.h"

namespace Engine {

struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    /// What the insets take from a width and a height.
    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    bool operator==(const Insets&) const = default;
};

struct Rect {
    Vec2 Min{0}; ///< The bottom left corner.
    Vec2 Max{0};

    Vec2 Size() const { return Max - Min; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    /// (0, 0) is the bottom left corner, (1, 1) the top right.
    Vec2 PointAt(Vec2 fraction) const { return Min + Size() * fraction; }

    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= Min.x && point.x < Max.x && point.y >= Min.y && point.y < Max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    Rect Union(const Rect& other) const { return {glm::min(Min, other.Min), glm::max(Max, other.Max)}; }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Inset(const Insets& by) const { return {Min + Vec2{by.Left, by.Bottom}, Max - Vec2{by.Right, by.Top}}; }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine

// The one source of chance. A seed gives the same numbers with every compiler and library.
#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    Random(const Random&) = delete;

    std::uint64_t Bits();
    /// In [0, 1).
    float Value();
    /// In [min, max); `min` when that is empty.
    int Range(int min, int max);
    float Range(float min, float max);

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

    /// `items` must not be empty.
    decltype(auto) Pick(auto& items) { return items[Range(0, int(std::size(items)))]; }

    void Shuffle(auto& items) {
        for (int last = int(std::size(items)) - 1; last > 0; --last)
            std::swap(items[last], items[Range(0, last + 1)]);
    }

private:
    std::uint64_t _state;
};

} // namespace Engine

// Comparisons that forgive rounding, and the small vector formulas that picking and pointing share.
#pragma once

#include "engine/camera/ray.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvantis::Shared::Kestrow::CorvantisMath {

inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

/// Within a millionth of the larger, or within eight times `epsilon`. Never true of a NaN.
inline bool Approximately(float a, float b, float epsilon = Epsilon) {
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * epsilon);
}

template <glm::length_t Size>
bool Approximately(glm::vec<Size, float> a, glm::vec<Size, float> b, float epsilon = Epsilon) {
    for (glm::length_t axis = 0; axis < Size; ++axis)
        if (!Approximately(a[axis], b[axis], epsilon))
            return false;
    return true;
}

/// Component by component; a zero component gives an infinity.
inline glm::vec3 Invert(glm::vec3 vector) {
    return {1.0f / vector.x, 1.0f / vector.y, 1.0f / vector.z};
}

/// The distance from a point to the line through two others; 0 when those two all but coincide.
inline float DistanceToLine(glm::vec3 point, glm::vec3 pointOnLineA, glm::vec3 pointOnLineB) {
    const glm::vec3 along = pointOnLineB - pointOnLineA;
    const float length = glm::length(along);
    const glm::vec3 direction = length > 1e-5f ? along / length : glm::vec3(0);
    return Engine::DistanceToRay(point, Engine::Ray{pointOnLineA, direction});
}

} // namespace Corvantis::Shared::Kestrow::CorvantisMath

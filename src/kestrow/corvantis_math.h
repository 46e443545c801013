// Comparisons that forgive rounding.
#pragma once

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

} // namespace Corvantis::Shared::Kestrow::CorvantisMath

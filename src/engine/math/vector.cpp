// Conversions between rotations and Euler angles.
#include "engine/math/vector.h"

#include <cmath>

namespace Engine {

// Builds a quaternion from angles in degrees, the rightmost factor turning first, and recovers
// such angles from the rotation's matrix.
Quat FromEuler(Vec3 degrees) {
    const Vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vec3{0, 1, 0}) * glm::angleAxis(angles.x, Vec3{1, 0, 0}) *
           glm::angleAxis(angles.z, Vec3{0, 0, 1});
}

Vec3 ToEuler(Quat rotation) {
    constexpr float GimbalLock = 0.99999f;
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Rounding may pass 1, where asin gives NaN.
    const float sinX = glm::clamp(-axes[2].y, -1.0f, 1.0f);
    Vec3 angles{std::asin(sinX), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)};
    // Here y and z turn about the same axis, so y takes the whole turn.
    if (std::abs(sinX) > GimbalLock)
        angles = {angles.x, std::atan2(-axes[0].z, axes[0].x), 0};
    return glm::mod(glm::degrees(angles) + 360.0f, 360.0f);
}

} // namespace Engine

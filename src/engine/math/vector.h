// The engine's vector types. Space is left-handed and y is up, on the screen as well.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Quat NoRotation{1, 0, 0, 0};

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The inverse of `FromEuler`, with each angle in [0, 360).
Vec3 ToEuler(Quat rotation);

} // namespace Engine

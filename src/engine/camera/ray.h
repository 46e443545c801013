// A half-line in the world, as cast by a camera or a physics query.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Ray {
    glm::vec3 Origin{};
    /// Of length 1.
    glm::vec3 Direction{0, 0, 1};

    glm::vec3 PointAt(float distance) const { return Origin + Direction * distance; }
};

/// The distance from a point to the ray's whole line, behind the origin too.
inline float DistanceToRay(glm::vec3 point, const Ray& ray) {
    return glm::length(glm::cross(ray.Direction, point - ray.Origin));
}

} // namespace Engine

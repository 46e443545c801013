// The light on an icon. The field's shader follows the same steps, so that a goal looks like its toy.
#pragma once

#include <glm/vec3.hpp>

namespace Bake {

struct ToyPoint {
    glm::vec3 color;
    /// With x to the right, y up and z towards the viewer.
    glm::vec3 normal;
    float openness;
    float gloss;
    float metal;
    /// From 0 on a flat face to 1 on a round one. Highlights fade with it, or flat faces would flash white.
    float curvature;
};

glm::vec3 LightToy(const ToyPoint& point);

} // namespace Bake

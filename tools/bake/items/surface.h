// The fine triangle surface of a solid.
#pragma once

#include "bake/items/primitives.h"

#include <vector>

namespace Bake {

/// Solids must keep within this distance of the origin along every axis.
constexpr float ModelReach = 1.38f;

struct Surface {
    std::vector<glm::vec3> points;
    std::vector<unsigned> indices;
};

/// Empty when the solid is, and open where it exceeds `ModelReach`.
Surface TraceSurface(const Field& solid);

/// Gives `material` to all of the surface that lies inside the brush. Triangles are cut along the border, which stays
/// crisp however coarse the mesh becomes. `materials` has one entry for each triangle.
void Paint(Surface& surface, std::vector<int>& materials, const Field& brush, int material);

} // namespace Bake

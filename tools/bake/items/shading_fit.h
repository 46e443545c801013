// Normals and ambient occlusion for a coarse mesh.
#pragma once

#include "bake/items/model.h"

namespace Bake {

struct PointShading {
    glm::vec3 normal{};
    /// From 0 in a closed crevice to 1 in the open.
    float openness = 0;
};

/// For each painted point of a part, the values that best reproduce the true surface across the given triangles.
/// Sampling at the points themselves would smear every crease over the long triangles beside it.
std::vector<PointShading> FitShading(const Model& model, std::size_t part, const std::vector<unsigned>& indices);

} // namespace Bake

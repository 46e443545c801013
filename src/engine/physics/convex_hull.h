// The few outermost points of a model, which is all that the simulation needs of it.
#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace Engine {

struct Mesh;

struct ConvexHull {
    /// More points make a heap slower to step without making it lie any differently.
    static constexpr std::size_t MaxPoints = 24;

    /// The centre of mass, in the model's space.
    glm::vec3 Centre{};
    /// Relative to `Centre`.
    std::vector<glm::vec3> Points;

    /// Picks, one at a time, the point that lies farthest outside the hull of those picked before.
    static ConvexHull Around(std::span<const glm::vec3> points);
    static ConvexHull OfMesh(const Mesh& mesh);
};

} // namespace Engine

/*
 * Checks the welding of nearby vertices on a square of two triangles that share no corners at
 * first: where a merged vertex ends up, that welding stops between sub-meshes, and that collapsed
 * triangles go.
 */
#include "core/utilities/mesh_utilities.h"

#include <gtest/gtest.h>

namespace Corvantis::Tessary {
namespace {

using TessaryMeshUtilities::CollapseSharedVertices;

/// Every corner is a vertex of its own.
Engine::Mesh LooseTriangles(std::vector<glm::vec2> corners, std::vector<Engine::SubMesh> parts) {
    Engine::Mesh mesh{.subMeshes = std::move(parts)};
    for (glm::vec2 corner : corners) {
        mesh.indices.push_back(static_cast<std::uint16_t>(mesh.vertices.size()));
        mesh.vertices.push_back({.position = {corner, 0}});
    }
    return mesh;
}

// Corners 0 and 3 lie 0.02 apart and corners 2 and 4 coincide, so a reach of 0.1 welds both pairs:
// 4 of 6 vertices remain, the first at y = (0 + 0.02) / 2 = 0.01.
const std::vector<glm::vec2> Square{{0, 0}, {1, 0}, {1, 1}, {0, 0.02f}, {1, 1}, {0, 1}};

TEST(CollapseSharedVertices, WeldsNeighboursAtTheirMeanButNotAcrossSubMeshes) {
    Engine::Mesh whole = LooseTriangles(Square, {{0, 6}});
    CollapseSharedVertices(whole, 0.1f);
    EXPECT_EQ(whole.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_FLOAT_EQ(whole.vertices[0].position.y, 0.01f);

    Engine::Mesh split = LooseTriangles(Square, {{0, 3}, {3, 3}});
    CollapseSharedVertices(split, 0.1f);
    EXPECT_EQ(split.vertices.size(), 6u);
}

TEST(CollapseSharedVertices, DropsTrianglesThatCollapse) {
    Engine::Mesh mesh = LooseTriangles(Square, {{0, 6}});
    // A reach of 5 exceeds the square's diagonal of about 1.41, so both triangles shrink to one
    // point.
    CollapseSharedVertices(mesh, 5);
    EXPECT_EQ(mesh.vertices.size(), 1u);
    EXPECT_TRUE(mesh.indices.empty());
}

} // namespace
} // namespace Corvantis::Tessary

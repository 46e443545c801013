// The order of a heap's triangles: solid toys from the top down, so that the depth test turns away the ones beneath,
// and what blends from the bottom up, so that it shows what lies under it.
#include "engine/render3d/mesh_batch.h"
#include "engine/render3d/smooth_normals.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(MeshBatch, PutsSolidToysTopDownAndBlendedOnesBottomUp) {
    auto triangle = std::make_shared<Mesh>();
    triangle->vertices = {{.position = {0, 0, 0}}, {.position = {1, 0, 0}}, {.position = {0, 1, 0}}};
    triangle->indices = {0, 1, 2};
    triangle->subMeshes = {{0, 3}};

    MeshScene scene;
    const auto add = [&](Shading kind, float height) {
        MeshDraw& draw = scene.Draws.emplace_back();
        draw.Key = {scene.Draws.size(), 0};
        draw.Shape = triangle;
        draw.Look.Kind = kind;
        draw.Placement[3] = {0, 0, height, 1};
        draw.Radius = 1;
    };
    add(Shading::Transparent, 1);
    add(Shading::Opaque, 1);
    add(Shading::Transparent, 4);
    add(Shading::Opaque, 3);
    add(Shading::Opaque, 2);
    add(Shading::Transparent, 2);

    MeshBatch batch;
    const Rect everywhere{{-10, -10}, {10, 10}};
    batch.Build(scene, std::span(&everywhere, 1));

    ASSERT_EQ(batch.Runs().size(), 2);
    const auto heightsOf = [&batch](const MeshBatch::Run& run) {
        std::vector<float> heights;
        for (std::size_t corner = 0; corner < run.Triangles.IndexCount; corner += 3)
            heights.push_back(batch.Vertices()[batch.Indices()[run.Triangles.FirstIndex + corner]].Position.z);
        return heights;
    };
    EXPECT_EQ(batch.Runs()[0].Kind, Shading::Opaque);
    EXPECT_EQ(heightsOf(batch.Runs()[0]), (std::vector<float>{3, 2, 1}));
    EXPECT_EQ(batch.Runs()[1].Kind, Shading::Transparent);
    EXPECT_EQ(heightsOf(batch.Runs()[1]), (std::vector<float>{1, 2, 4}));
}

// Two faces that meet at a crease: along their own normals the outline would tear there, along the smooth ones the
// corners that they share stay together.
TEST(MeshBatch, WidensAnOutlineAlongTheNormalsPreparedForItsMesh) {
    auto crease = std::make_shared<Mesh>();
    crease->vertices = {{.position = {0, 0, 0}, .normal = {-1, 0, 0}},  {.position = {0, 1, 0}, .normal = {-1, 0, 0}},
                        {.position = {-1, 0, 0}, .normal = {-1, 0, 0}}, {.position = {0, 0, 0}, .normal = {0, -1, 0}},
                        {.position = {1, 0, 0}, .normal = {0, -1, 0}},  {.position = {0, -1, 0}, .normal = {0, -1, 0}}};
    crease->indices = {0, 2, 1, 3, 4, 5};
    crease->subMeshes = {{0, 6}};

    OutlinedMeshes outlined;
    const auto widened = [&] {
        MeshScene scene;
        MeshDraw& draw = scene.Draws.emplace_back();
        draw.Shape = crease;
        draw.SmoothNormals = outlined.Find(*crease);
        draw.Look = {.Kind = Shading::OutlineFill, .OutlineWidth = 100};
        draw.Radius = 2;
        MeshBatch batch;
        const Rect everywhere{{-10, -10}, {10, 10}};
        batch.Build(scene, std::span(&everywhere, 1));
        return std::pair(Vec2(batch.Vertices()[0].Position), Vec2(batch.Vertices()[3].Position));
    };
    const auto [torn, tornToo] = widened();
    EXPECT_GT(glm::distance(torn, tornToo), 0.1f);
    outlined.Prepare(crease);
    outlined.Prepare(crease);
    const auto [joined, joinedToo] = widened();
    EXPECT_EQ(joined, joinedToo);
    EXPECT_LT(joined.x, 0);
    EXPECT_LT(joined.y, 0);
}

// Only vertices that share a place are averaged; one alone keeps its normal as it is, however long or short.
TEST(MeshBatch, ALoneVertexKeepsItsOwnNormal) {
    Mesh mesh;
    mesh.vertices = {{.position = {0, 0, 0}, .normal = {0, 0, 2}},
                     {.position = {1, 0, 0}, .normal = {0, 0, 1e-6f}},
                     {.position = {2, 0, 0}, .normal = {0, 3, 0}},
                     {.position = {2, 0, 0}, .normal = {0, 1, 0}}};
    EXPECT_EQ(SmoothNormals(mesh), (std::vector<glm::vec3>{{0, 0, 2}, {0, 0, 1e-6f}, {0, 1, 0}, {0, 1, 0}}));
}

} // namespace
} // namespace Engine

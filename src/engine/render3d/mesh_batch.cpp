/*
 * Flattens the draws of a scene into one vertex list, one index list and runs of triangles that
 * share a kind and a depth test. Each draw first appends its placed vertices, then has them
 * coloured and perhaps widened, and last appends its triangles, which count back from the end of
 * the vertex list and so rely on that order. Everything is rebuilt on each call except the
 * colours, which are cached for each mesh.
 */
#include "engine/render3d/mesh_batch.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace Engine {
namespace {

/// Each vertex's texel, with the vertex's openness for alpha. White where there is no palette.
std::vector<glm::u8vec4> ColorsOf(const Mesh& mesh, const TextureArray* textures) {
    // Keeps each palette's pixels for the length of this call, so vertices that share a layer
    // decode it once.
    std::map<std::size_t, Pixels> decoded;
    std::vector<glm::u8vec4> colors;
    for (const MeshVertex& vertex : mesh.vertices) {
        glm::u8vec4& color = colors.emplace_back(255, 255, 255, vertex.openness);
        const auto layer = static_cast<std::size_t>(vertex.layer);
        if (!textures || layer >= textures->Layers.size())
            continue;
        const Picture& palette = *textures->Layers[layer];
        if (!decoded.contains(layer))
            decoded[layer] = palette.Decode();
        const glm::ivec2 size = palette.Size();
        // The clamp matters at the far edge: a uv of 1 on a palette 256 wide gives 256, which
        // becomes 255.
        const glm::ivec2 texel = glm::clamp(glm::ivec2{vertex.uv * Vec2{size}}, glm::ivec2{0}, size - 1);
        // Copies three of the texel's four bytes, so the openness already stored in alpha
        // survives.
        std::copy_n(&decoded[layer][4 * static_cast<std::size_t>(texel.y * size.x + texel.x)], 3, &color.r);
    }
    return colors;
}

// A byte can't hold components above 1, so the colour is divided by its brightest one and that
// factor is stored apart. A tint of (4, 2, 1) becomes (255, 127, 63) with a glow of 4 / 8, stored
// as 127. A glow above MaxGlow is cut to it.
void PaintHighlight(std::span<MeshBatch::Vertex> vertices, Color tint) {
    const float glow = std::max({tint.R, tint.G, tint.B, 1.0f});
    const glm::u8vec4 color{Vec4{Vec3{tint.R, tint.G, tint.B} / glow, std::min(tint.A, 1.0f)} * 255.0f};
    const glm::u8vec4 finish{0, 0, std::min(glow / MeshBatch::MaxGlow, 1.0f) * 255, 0};
    for (MeshBatch::Vertex& vertex : vertices) {
        vertex.Color = color;
        vertex.Finish = finish;
    }
}

// True for corners that run counterclockwise with y up, such as (0, 0), (1, 0), (0, 1). A triangle
// without area fails too, so it is dropped.
bool FacesViewer(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) > (b.y - a.y) * (c.x - a.x);
}

} // namespace

void MeshBatch::Build(const MeshScene& scene, std::span<const Rect> areas) {
    Clear();
    SortDraws(scene);
    for (const MeshDraw* draw : _order)
        if (std::ranges::any_of(areas, [draw](const Rect& area) { return area.Overlaps(draw->Bounds()); }))
            AddDraw(*draw, scene.View);
}

void MeshBatch::BuildShadowCasters(const MeshScene& scene) {
    Clear();
    for (const MeshDraw& draw : scene.Draws) {
        if (!draw.ShadowShape)
            continue;
        // The shadow map is coarse and blurred: a coarser shape casts the same shadow.
        const Mesh& caster = draw.ShadowShape->coarser ? *draw.ShadowShape->coarser : *draw.ShadowShape;
        AddVertices(caster, draw.Placement);
        AddTriangles(caster, std::nullopt, false);
    }
}

void MeshBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

/// Solid meshes go from the top down, so that the depth test turns away most of what they cover; what blends goes from
/// the bottom up.
void MeshBatch::SortDraws(const MeshScene& scene) {
    _order.clear();
    for (const MeshDraw& draw : scene.Draws)
        _order.push_back(&draw);
    // Kind and depth test lead the key so that equal ones become neighbours and share a run. Of
    // two opaque meshes at heights 5 and 9 the one at 9 goes first; of two blended ones, the one
    // at 5. The pointer settles ties by place in the scene, since this sort isn't stable.
    std::ranges::sort(_order, {}, [](const MeshDraw* draw) {
        const float height = draw->Placement[3].z;
        return std::tuple(draw->Look.Kind, draw->Look.ZTest, draw->Look.Kind == Shading::Opaque ? -height : height,
                          draw);
    });
}

void MeshBatch::AddDraw(const MeshDraw& draw, const MeshView& view) {
    const Material& look = draw.Look;
    if (_runs.empty() || _runs.back().Kind != look.Kind || _runs.back().ZTest != look.ZTest)
        _runs.push_back({look.Kind, look.ZTest, {_indices.size(), 0}});

    const std::span<Vertex> vertices = AddVertices(*draw.Shape, draw.Placement);
    if (look.Kind == Shading::Opaque || look.Kind == Shading::Transparent)
        PaintSurface(vertices, draw);
    else
        PaintHighlight(vertices, look.Tint);
    if (look.Kind == Shading::OutlineFill)
        Widen(vertices, draw, view.OutlineWidthOf(look));
    // Widening moves the corners and can reverse a triangle's winding, so an outline skips the
    // test for back faces.
    AddTriangles(*draw.Shape, draw.SubMesh, look.Kind == Shading::OutlineFill);

    // Counts from the start of the run, so it covers the earlier draws in it as well.
    Range& triangles = _runs.back().Triangles;
    triangles.IndexCount = _indices.size() - triangles.FirstIndex;
}

// Expects a uniform scale: the length of the first column stands for all three, and dividing by it
// keeps normals at their length. The epsilon avoids dividing by zero for a mesh scaled to nothing.
// The returned span is valid only until the vertex list grows again.
std::span<MeshBatch::Vertex> MeshBatch::AddVertices(const Mesh& mesh, const Mat4& placement) {
    const glm::mat3 scaledTurn{placement};
    const glm::mat3 turn = scaledTurn / std::max(glm::length(scaledTurn[0]), std::numeric_limits<float>::epsilon());
    const Vec3 origin = placement[3];

    _vertices.resize(_vertices.size() + mesh.vertices.size());
    const std::span<Vertex> added = std::span(_vertices).last(mesh.vertices.size());
    for (std::size_t index = 0; index < added.size(); ++index) {
        added[index].Position = origin + scaledTurn * mesh.vertices[index].position;
        added[index].Normal = turn * mesh.vertices[index].normal;
    }
    return added;
}

void MeshBatch::PaintSurface(std::span<Vertex> vertices, const MeshDraw& draw) {
    const std::vector<glm::u8vec4>& colors =
        _colors.Get(draw.Shape, [&draw](const Mesh& mesh) { return ColorsOf(mesh, draw.Look.Textures.get()); });
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const MeshVertex& source = draw.Shape->vertices[index];
        vertices[index].Color = colors[index];
        vertices[index].Finish = {source.gloss, source.metal, 0, 0};
    }
}

void MeshBatch::Widen(std::span<Vertex> vertices, const MeshDraw& draw, float width) {
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const Vec3 normal = draw.SmoothNormals ? (*draw.SmoothNormals)[index] : draw.Shape->vertices[index].normal;
        const Vec2 outward = glm::mat3{draw.Placement} * normal;
        // A normal that points straight along the view has no direction on the screen, and
        // normalising it would give NaN, so its vertex stays put.
        if (outward != Vec2{0})
            vertices[index].Position += Vec3{glm::normalize(outward) * width, 0};
    }
}

void MeshBatch::AddTriangles(const Mesh& mesh, std::optional<std::size_t> subMesh, bool keepBackFaces) {
    const auto vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    const SubMesh part = subMesh ? mesh.subMeshes[*subMesh] : SubMesh{0, vertexCount};
    // With 500 vertices in the list and 120 in this mesh, base is 380, so the mesh's index 7
    // becomes 387.
    const std::uint32_t base = static_cast<std::uint32_t>(_vertices.size()) - vertexCount;
    // Written in place and trimmed after, which costs less than an insert for each triangle.
    std::size_t end = _indices.size();
    _indices.resize(end + mesh.indices.size());
    for (std::size_t corner = 0; corner < mesh.indices.size(); corner += 3) {
        // Only the first corner is tested, so a triangle belongs to the part that holds that
        // corner.
        if (!part.Holds(mesh.indices[corner]))
            continue;
        const std::uint32_t a = base + mesh.indices[corner];
        const std::uint32_t b = base + mesh.indices[corner + 1];
        const std::uint32_t c = base + mesh.indices[corner + 2];
        if (keepBackFaces || FacesViewer(_vertices[a].Position, _vertices[b].Position, _vertices[c].Position)) {
            _indices[end++] = a;
            _indices[end++] = b;
            _indices[end++] = c;
        }
    }
    _indices.resize(end);
}

} // namespace Engine

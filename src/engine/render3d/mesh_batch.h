// Turns a scene into one list of vertices and a few runs of triangles. Placing the vertices and dropping the back
// faces here makes a heap one draw call, and leaves a software rasteriser half the triangles.
#pragma once

#include "engine/assets/per_mesh.h"
#include "engine/render3d/mesh_scene.h"

#include <glm/gtc/type_precision.hpp>

#include <span>

namespace Engine {

class MeshBatch {
public:
    /// A highlight's brightest component is stored as a fraction of this.
    static constexpr float MaxGlow = 8;

    struct Vertex {
        Vec3 Position;
        Vec3 Normal;
        /// A surface's colour and openness, or a highlight's colour and alpha.
        glm::u8vec4 Color;
        /// Gloss, metal, and a highlight's glow.
        glm::u8vec4 Finish;
    };

    struct Range {
        std::size_t FirstIndex = 0;
        std::size_t IndexCount = 0;
    };

    struct Run {
        Shading Kind;
        DepthTest ZTest;
        Range Triangles;
    };

    /// Takes the meshes that reach into any of `areas`.
    void Build(const MeshScene& scene, std::span<const Rect> areas);
    /// Takes, as one range of triangles without runs, the shapes that cast the scene's shadows.
    void BuildShadowCasters(const MeshScene& scene);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    /// In the order of drawing.
    const std::vector<Run>& Runs() const { return _runs; }
    Range AllTriangles() const { return {0, _indices.size()}; }

private:
    void Clear();
    void SortDraws(const MeshScene& scene);
    void AddDraw(const MeshDraw& draw, const MeshView& view);
    std::span<Vertex> AddVertices(const Mesh& mesh, const Mat4& placement);
    void PaintSurface(std::span<Vertex> vertices, const MeshDraw& draw);
    void Widen(std::span<Vertex> vertices, const MeshDraw& draw, float width);
    /// Of the mesh whose vertices were added last.
    void AddTriangles(const Mesh& mesh, std::optional<std::size_t> subMesh, bool keepBackFaces);

    PerMesh<std::vector<glm::u8vec4>> _colors;
    std::vector<const MeshDraw*> _order;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
};

} // namespace Engine

// Paints each layer of meshes into a picture of its own, and lays that picture over the frame.
#pragma once

#include "engine/render/gl/frame.h"
#include "engine/render3d/gl/mesh_shaders.h"
#include "engine/render3d/mesh_batch.h"

namespace Engine::Gl {

class MeshPainter {
public:
    MeshPainter();

    /// A layer whose scene has not changed, such as a sleeping heap, costs only the copy of its last picture.
    void Paint(Frame& frame, std::string_view layer, const MeshScene& scene);

private:
    /// Pixels from the bottom left.
    struct Area {
        glm::ivec2 Min{0};
        glm::ivec2 Max{0};
    };

    struct LayerPicture {
        MeshScene Scene;
        std::optional<Framebuffer> Pixels;
        /// What lies outside is stale.
        Area Painted;
    };

    void Repaint(Frame& frame, LayerPicture& picture);
    void FitBuffers(LayerPicture& picture);
    Area AreaOf(const MeshScene& scene) const;
    void PaintShadowMap(Frame& frame, const MeshScene& scene);
    void PaintRun(Frame& frame, const MeshScene& scene, const MeshBatch::Run& run);
    const Program& UseProgramFor(Shading kind, const MeshScene& scene);
    void Resolve(Frame& frame, const LayerPicture& picture);
    void DrawTriangles(Frame& frame, MeshBatch::Range range);
    /// Runs the program in use over the bound framebuffer.
    void Cover(Frame& frame, const Framebuffer& source);
    static void ClipTo(const Area& area);

    Program _surface{MeshShaders::SurfaceVertex(), MeshShaders::Surface()};
    Program _electric{MeshShaders::HighlightVertex(), MeshShaders::Electric()};
    Program _flat{MeshShaders::HighlightVertex(), MeshShaders::Flat()};
    Program _caster{MeshShaders::CasterVertex(), MeshShaders::Caster()};
    Program _blur{MeshShaders::CoverVertex(), MeshShaders::Blur()};
    Program _floorShadow{MeshShaders::CoverVertex(), MeshShaders::FloorShadow()};
    Program _smoothEdges{MeshShaders::CoverVertex(), MeshShaders::SmoothEdges()};
    Program _copy{MeshShaders::CoverVertex(), MeshShaders::Copy()};

    MeshBatch _batch;
    Buffer _vertices;
    Buffer _indices;
    VertexArray _meshLayout;
    VertexArray _noLayout;

    Framebuffer _shadowMap;
    Framebuffer _halfBlurred;
    /// Where every layer is drawn before its edges are smoothed.
    std::optional<Framebuffer> _easel;
    AntialiasingMode _easelMode = AntialiasingMode::None;
    std::map<std::string_view, LayerPicture> _pictures;
};

} // namespace Engine::Gl

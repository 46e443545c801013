// Paints each layer of meshes into a picture of its own, and lays that picture over the frame.
#pragma once

#include "engine/render/gl/frame.h"
#include "engine/render3d/gl/mesh_shaders.h"
#include "engine/render3d/mesh_batch.h"
#include "engine/render3d/painted_scene.h"

namespace Engine::Gl {

class MeshPainter {
public:
    MeshPainter();

    /// Only what has changed is painted again, so a sleeping heap costs no more than the copy of its picture. One
    /// layer at most may have shadows. Answers the pixels that may have changed.
    Rect Prepare(Frame& frame, std::string_view layer, const MeshScene& scene);
    /// Lays the prepared picture over the frame.
    void Paint(Frame& frame, std::string_view layer);

private:
    struct LayerPicture {
        PaintedScene Painted;
        std::optional<Framebuffer> Pixels;
    };

    void WarmUp(Frame& frame, MeshScene scene);
    void Update(Frame& frame, LayerPicture& picture, const MeshScene& next);
    void FitBuffers(LayerPicture& picture, const MeshView& view);
    void PaintShadowCasters(Frame& frame, const MeshScene& scene);
    void BlurShadowMap(Frame& frame);
    void PaintEasel(Frame& frame, const PaintedScene& painted);
    void PaintRun(Frame& frame, const MeshScene& scene, const MeshBatch::Run& run);
    const Program& UseProgramFor(Shading kind, const MeshScene& scene);
    void Resolve(Frame& frame, const Framebuffer& target);
    void DrawTriangles(Frame& frame, const VertexArray& layout, MeshBatch::Range range);
    /// Runs the program in use over the bound framebuffer.
    void Cover(Frame& frame, const Framebuffer& source);

    Program _surface{MeshShaders::SurfaceVertex(), MeshShaders::Surface()};
    Program _electric{MeshShaders::HighlightVertex(), MeshShaders::Electric()};
    Program _flat{MeshShaders::HighlightVertex(), MeshShaders::Flat()};
    Program _caster{MeshShaders::CasterVertex(), MeshShaders::Caster()};
    Program _blur{MeshShaders::CoverVertex(), MeshShaders::Blur()};
    Program _smoothEdges{MeshShaders::CoverVertex(), MeshShaders::SmoothEdges()};
    Program _copy{MeshShaders::CoverVertex(), MeshShaders::Copy(false)};
    Program _copyWithShadow{MeshShaders::CoverVertex(), MeshShaders::Copy(true)};

    /// Triangles with the buffers and the layout that they are drawn from.
    struct Batch {
        MeshBatch Triangles;
        Buffer Vertices;
        Buffer Indices;
        VertexArray Layout;

        Batch();
        void Upload();
    };
    Batch _casters;
    Batch _batch;
    VertexArray _noLayout;

    Framebuffer _shadowMap;
    Framebuffer _halfBlurred;
    /// Where every layer is drawn before its edges are smoothed.
    std::optional<Framebuffer> _easel;
    AntialiasingMode _easelMode = AntialiasingMode::None;
    std::map<std::string_view, LayerPicture> _pictures;
};

} // namespace Engine::Gl

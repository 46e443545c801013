#include "engine/render3d/gl/mesh_painter.h"

#include <cstddef>

namespace Engine::Gl {
namespace {

constexpr int Samples = 4;
/// Covers the screen. It is coarse on purpose: blurred, it gives soft shadows for next to nothing.
constexpr glm::ivec2 ShadowMapSize{160, 320};
constexpr float ShadowStrength = 0.8f;
constexpr float TransparentOpacity = 0.55f;
/// The edge filter reads this many pixels around each one.
constexpr float FilterReach = 2;
/// A software rasteriser bins all of a picture's triangles before its threads begin to fill them in. A solid heap is
/// handed over in parts of about this many, so that one part is filled while the next is binned.
constexpr std::size_t TrianglesAPart = 5000;

GLenum FunctionOf(DepthTest test) {
    switch (test) {
    case DepthTest::LessOrEqual: return GL_LEQUAL;
    case DepthTest::Greater: return GL_GREATER;
    case DepthTest::Always: break;
    }
    return GL_ALWAYS;
}

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

void SetWrites(bool color, bool depth) {
    glColorMask(color, color, color, color);
    glDepthMask(depth);
}

void Clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

/// An area of the scene on the screen, with `margin` pixels around it.
Rect ToPixels(const Rect& area, const MeshView& view, float margin = 0) {
    const Vec2 screen{view.ScreenSize};
    const auto toPixels = [&](Vec2 point, float outward) {
        return glm::clamp(screen / 2.0f + point * view.PixelsPerUnit() + outward, Vec2{0}, screen);
    };
    return {toPixels(area.Min, -margin), toPixels(area.Max, margin)};
}

void ClipTo(const Rect& area, const MeshView& view, float margin = 0) {
    SetScissor(ToPixels(area, view, margin));
}

} // namespace

MeshPainter::Batch::Batch() {
    using Vertex = MeshBatch::Vertex;
    Layout.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, Vertices.Id());
    Layout.SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    Layout.SetAttribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Normal));
    Layout.SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Color));
    Layout.SetAttribute(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Finish));
}

void MeshPainter::Batch::Upload() {
    Layout.Bind();
    Vertices.Upload(GL_ARRAY_BUFFER, Triangles.Vertices(), GL_STREAM_DRAW);
    Indices.Upload(GL_ELEMENT_ARRAY_BUFFER, Triangles.Indices(), GL_STREAM_DRAW);
}

MeshPainter::MeshPainter() : _shadowMap(ShadowMapSize, {.Depth = true}), _halfBlurred(ShadowMapSize) {}

Rect MeshPainter::Prepare(Frame& frame, std::string_view layer, const MeshScene& scene) {
    if (_pictures.empty())
        WarmUp(frame, scene);
    LayerPicture& picture = _pictures[layer];
    const Rect before = picture.Painted.Extent();
    Update(frame, picture, scene);
    return picture.Painted.Damage().empty() ? Rect{} : ToPixels(before.Union(picture.Painted.Extent()), scene.View);
}

void MeshPainter::Paint(Frame& frame, std::string_view layer) {
    const LayerPicture& picture = _pictures.at(layer);
    const MeshView& view = picture.Painted.Scene().View;
    frame.ClipTo(ToPixels(picture.Painted.Extent(), view));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (view.HasShadows) {
        _copyWithShadow.Use();
        _copyWithShadow.Set("shadowMap", 1);
        _shadowMap.ColorTexture().Bind(1);
    } else {
        _copy.Use();
    }
    Cover(frame, *picture.Pixels);
}

/// A driver finishes a shader only when it first draws with it. That takes long enough to be felt under a finger, so
/// every kind of highlight is drawn once, unseen, while the first level is still behind its curtain.
void MeshPainter::WarmUp(Frame& frame, MeshScene scene) {
    scene.Draws.resize(1);
    for (Shading kind : {Shading::Electric, Shading::OutlineMask, Shading::OutlineFill}) {
        MeshDraw highlight = scene.Draws.back();
        ++highlight.Key.second;
        highlight.Look = {.Kind = kind,
                          .ZTest = kind == Shading::Electric ? DepthTest::LessOrEqual : DepthTest::Always};
        scene.Draws.push_back(highlight);
    }
    LayerPicture unseen;
    Update(frame, unseen, scene);
    glDisable(GL_SCISSOR_TEST);
}

void MeshPainter::Update(Frame& frame, LayerPicture& picture, const MeshScene& next) {
    PaintedScene& painted = picture.Painted;
    painted.Update(next);
    if (painted.Damage().empty())
        return;

    FitBuffers(picture, next.View);
    // The shadows go first: a software rasteriser's threads fill them in while the rest is being batched, and so the
    // surface's vertex shader, which reads them in the calling thread, seldom waits.
    if (next.View.HasShadows) {
        PaintShadowCasters(frame, painted.Scene());
        BlurShadowMap(frame);
        glFlush();
    }
    _batch.Triangles.Build(painted.Scene(), painted.Damage());
    _batch.Upload();
    PaintEasel(frame, painted);
    for (const Rect& area : painted.Damage()) {
        ClipTo(area, next.View);
        Resolve(frame, *picture.Pixels);
    }
}

void MeshPainter::FitBuffers(LayerPicture& picture, const MeshView& view) {
    if (!picture.Pixels || picture.Pixels->Size() != view.ScreenSize)
        picture.Pixels.emplace(view.ScreenSize);
    if (!_easel || _easel->Size() != view.ScreenSize || _easelMode != view.Antialiasing) {
        _easelMode = view.Antialiasing;
        const int samples = _easelMode == AntialiasingMode::None ? Samples : 0;
        _easel.emplace(view.ScreenSize, FramebufferFormat{.Depth = true, .Samples = samples});
    }
}

void MeshPainter::PaintShadowCasters(Frame& frame, const MeshScene& scene) {
    _casters.Triangles.BuildShadowCasters(scene);
    _casters.Upload();
    _shadowMap.Bind();
    Clear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    _caster.Use();
    _caster.Set("halfExtent", scene.View.HalfExtent);
    DrawTriangles(frame, _casters.Layout, _casters.Triangles.AllTriangles());
    glDisable(GL_DEPTH_TEST);
}

void MeshPainter::BlurShadowMap(Frame& frame) {
    _blur.Use();
    _halfBlurred.Bind();
    _blur.Set("stride", Vec2{1.0f / ShadowMapSize.x, 0});
    Cover(frame, _shadowMap);
    _shadowMap.Bind();
    _blur.Set("stride", Vec2{0, 1.0f / ShadowMapSize.y});
    Cover(frame, _halfBlurred);
}

/// Afterwards the easel is right within the damage, and nowhere else.
void MeshPainter::PaintEasel(Frame& frame, const PaintedScene& painted) {
    const MeshScene& scene = painted.Scene();
    _easel->Bind();
    // Cleared whole: a software rasteriser fills a whole picture fast, but covers a scissored part with a quad and
    // shades each of its samples.
    glDisable(GL_SCISSOR_TEST);
    Clear();
    Rect whole = painted.Damage().front();
    for (const Rect& area : painted.Damage())
        whole = whole.Union(area);

    ClipTo(whole, scene.View, FilterReach);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const MeshBatch::Run& run : _batch.Triangles.Runs())
        PaintRun(frame, scene, run);
    SetWrites(true, true);
    for (GLenum capability : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND})
        glDisable(capability);
}

void MeshPainter::PaintRun(Frame& frame, const MeshScene& scene, const MeshBatch::Run& run) {
    const bool isMask = run.Kind == Shading::OutlineMask;
    SetWrites(!isMask, run.Kind == Shading::Opaque);
    glDepthFunc(FunctionOf(run.ZTest));
    Switch(GL_BLEND, run.Kind != Shading::Opaque);
    // The mask marks its pixels, and the fill takes each unmarked pixel once.
    Switch(GL_STENCIL_TEST, isMask || run.Kind == Shading::OutlineFill);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

    UseProgramFor(run.Kind, scene).Set("halfExtent", scene.View.HalfExtent);
    if (run.Kind != Shading::Opaque) {
        DrawTriangles(frame, _batch.Layout, run.Triangles);
        return;
    }
    const std::size_t parts = std::max<std::size_t>(run.Triangles.IndexCount / 3 / TrianglesAPart, 1);
    const std::size_t indicesAPart = (run.Triangles.IndexCount / 3 + parts - 1) / parts * 3;
    for (std::size_t first = 0; first < run.Triangles.IndexCount; first += indicesAPart) {
        DrawTriangles(frame, _batch.Layout,
                      {run.Triangles.FirstIndex + first, std::min(indicesAPart, run.Triangles.IndexCount - first)});
        glFlush();
    }
}

const Program& MeshPainter::UseProgramFor(Shading kind, const MeshScene& scene) {
    switch (kind) {
    case Shading::Opaque:
    case Shading::Transparent:
        _surface.Use();
        _surface.Set("shadowStrength", scene.View.HasShadows ? ShadowStrength : 0.0f);
        _surface.Set("pixelsPerUnit", scene.View.PixelsPerUnit());
        _surface.Set("opacity", kind == Shading::Transparent ? TransparentOpacity : 1.0f);
        _shadowMap.ColorTexture().Bind();
        return _surface;
    case Shading::Electric:
        _electric.Use();
        _electric.Set("time", scene.Time);
        return _electric;
    case Shading::OutlineMask:
    case Shading::OutlineFill: break;
    }
    _flat.Use();
    return _flat;
}

void MeshPainter::Resolve(Frame& frame, const Framebuffer& target) {
    if (_easelMode == AntialiasingMode::None) {
        _easel->CopyTo(target);
        return;
    }
    target.Bind();
    _smoothEdges.Use();
    Cover(frame, *_easel);
}

void MeshPainter::DrawTriangles(Frame& frame, const VertexArray& layout, MeshBatch::Range range) {
    layout.Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.IndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.FirstIndex * sizeof(std::uint32_t)));
    frame.CountDrawCall(range.IndexCount / 3);
}

void MeshPainter::Cover(Frame& frame, const Framebuffer& source) {
    source.ColorTexture().Bind();
    _noLayout.Bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    frame.CountDrawCall(2);
}

} // namespace Engine::Gl

#include "engine/render3d/gl/mesh_painter.h"

#include <cstddef>

namespace Engine::Gl {
namespace {

constexpr int Samples = 4;
/// Covers the screen. It is coarse on purpose: blurred, it gives soft shadows for next to nothing.
constexpr glm::ivec2 ShadowMapSize{160, 320};
/// How far the blur spreads a shadow, in world units.
constexpr float ShadowSpread = 1.5f;
constexpr float ShadowStrength = 0.8f;
constexpr float TransparentOpacity = 0.55f;
/// Pixels around the meshes, for the edge filter to read.
constexpr int AreaMargin = 2;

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

} // namespace

MeshPainter::MeshPainter() : _shadowMap(ShadowMapSize, {.Depth = true}), _halfBlurred(ShadowMapSize) {
    using Vertex = MeshBatch::Vertex;
    _meshLayout.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    _meshLayout.SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    _meshLayout.SetAttribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Normal));
    _meshLayout.SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Color));
    _meshLayout.SetAttribute(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Finish));
}

void MeshPainter::Paint(Frame& frame, std::string_view layer, const MeshScene& scene) {
    LayerPicture& picture = _pictures[layer];
    if (picture.Scene != scene) {
        picture.Scene = scene;
        Repaint(frame, picture);
    }

    frame.Target().Bind();
    ClipTo(picture.Painted);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _copy.Use();
    Cover(frame, *picture.Pixels);
}

void MeshPainter::Repaint(Frame& frame, LayerPicture& picture) {
    const MeshScene& scene = picture.Scene;
    FitBuffers(picture);
    _batch.Build(scene);
    _meshLayout.Bind();
    _vertices.Upload(GL_ARRAY_BUFFER, _batch.Vertices(), GL_STREAM_DRAW);
    _indices.Upload(GL_ELEMENT_ARRAY_BUFFER, _batch.Indices(), GL_STREAM_DRAW);
    picture.Painted = AreaOf(scene);

    if (scene.HasShadows)
        PaintShadowMap(frame, scene);

    _easel->Bind();
    ClipTo(picture.Painted);
    Clear();
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const MeshBatch::Run& run : _batch.Runs())
        PaintRun(frame, scene, run);
    SetWrites(true, true);
    for (GLenum capability : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND})
        glDisable(capability);
    Resolve(frame, picture);

    if (scene.HasShadows) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
        _floorShadow.Use();
        Cover(frame, _shadowMap);
    }
}

void MeshPainter::FitBuffers(LayerPicture& picture) {
    const MeshScene& scene = picture.Scene;
    if (!picture.Pixels || picture.Pixels->Size() != scene.ScreenSize)
        picture.Pixels.emplace(scene.ScreenSize);
    if (!_easel || _easel->Size() != scene.ScreenSize || _easelMode != scene.Antialiasing) {
        _easelMode = scene.Antialiasing;
        const int samples = _easelMode == AntialiasingMode::None ? Samples : 0;
        _easel.emplace(scene.ScreenSize, FramebufferFormat{.Depth = true, .Samples = samples});
    }
}

MeshPainter::Area MeshPainter::AreaOf(const MeshScene& scene) const {
    Vec2 min = _batch.Min();
    Vec2 max = _batch.Max();
    if (scene.HasShadows) {
        const Vec2 longestShadow = Vec2{MeshShaders::ShadowSlantX, MeshShaders::ShadowSlantY} * _batch.Max().z;
        min += glm::min(longestShadow, 0.0f) - ShadowSpread;
        max += glm::max(longestShadow, 0.0f) + ShadowSpread;
    }
    const auto toPixels = [&scene](Vec2 point, float margin) {
        const Vec2 screen{scene.ScreenSize};
        return glm::ivec2{glm::clamp((point / scene.HalfExtent + 1.0f) / 2.0f * screen + margin, Vec2{0}, screen)};
    };
    return {toPixels(min, -AreaMargin), toPixels(max, AreaMargin)};
}

void MeshPainter::PaintShadowMap(Frame& frame, const MeshScene& scene) {
    _shadowMap.Bind();
    Clear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    _caster.Use();
    _caster.Set("halfExtent", scene.HalfExtent);
    DrawTriangles(frame, _batch.ShadowCasters());
    glDisable(GL_DEPTH_TEST);

    _blur.Use();
    _halfBlurred.Bind();
    _blur.Set("stride", Vec2{1.0f / ShadowMapSize.x, 0});
    Cover(frame, _shadowMap);
    _shadowMap.Bind();
    _blur.Set("stride", Vec2{0, 1.0f / ShadowMapSize.y});
    Cover(frame, _halfBlurred);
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

    UseProgramFor(run.Kind, scene).Set("halfExtent", scene.HalfExtent);
    DrawTriangles(frame, run.Triangles);
}

const Program& MeshPainter::UseProgramFor(Shading kind, const MeshScene& scene) {
    switch (kind) {
    case Shading::Opaque:
    case Shading::Transparent:
        _surface.Use();
        _surface.Set("shadowStrength", scene.HasShadows ? ShadowStrength : 0.0f);
        _surface.Set("pixelsPerUnit", static_cast<float>(scene.ScreenSize.y) / (2 * scene.HalfExtent.y));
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

void MeshPainter::Resolve(Frame& frame, const LayerPicture& picture) {
    if (_easelMode == AntialiasingMode::None) {
        _easel->CopyTo(*picture.Pixels);
        return;
    }
    picture.Pixels->Bind();
    _smoothEdges.Use();
    Cover(frame, *_easel);
}

void MeshPainter::DrawTriangles(Frame& frame, MeshBatch::Range range) {
    _meshLayout.Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.IndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.FirstIndex * sizeof(std::uint32_t)));
    frame.CountDrawCall();
}

void MeshPainter::Cover(Frame& frame, const Framebuffer& source) {
    source.ColorTexture().Bind();
    _noLayout.Bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    frame.CountDrawCall();
}

void MeshPainter::ClipTo(const Area& area) {
    const glm::ivec2 size = glm::max(area.Max - area.Min, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.Min.x, area.Min.y, size.x, size.y);
}

} // namespace Engine::Gl

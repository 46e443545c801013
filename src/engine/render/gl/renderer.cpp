/*
 * Turns a queue of drawing into one finished picture, repainting what changed. Each frame fills
 * the list, uploads all quads in one buffer, works out the damage and then paints. The order
 * matters: fingerprints are made from the uploaded vertices and atlas places, and custom passes
 * prepare themselves while damage is being gathered, before any of the target is painted. Commands
 * ahead of the first custom pass go into a separate backdrop that is copied under it, and the rest
 * are drawn straight onto the target.
 */
#include "engine/render/gl/renderer.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstddef>
#include <span>

namespace Engine::Gl {
namespace {

// Two triangles share the diagonal from corner 0 to corner 2, so four vertices serve six indices.
constexpr GLuint QuadIndices[] = {0, 1, 2, 2, 3, 0};

// Sprites and glyphs go through the same few operations with no branch, so they share batches and stay cheap in
// software. Sprites lean towards the sharper of two mip levels; a distance field is always read at full size.
constexpr std::string_view VertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec2 vertexContrast;
uniform vec2 screenSize;
out vec2 uv;
out vec4 color;
flat out vec2 contrast;
flat out float mipBias;

void main() {
    uv = vertexUv;
    color = vertexColor;
    contrast = vertexContrast;
    mipBias = vertexContrast == vec2(1.0, 0.0) ? -0.3 : -8.0;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
})";

// Contrast scales and shifts the texel before clamping. With (1, 0) it passes unchanged; with (4,
// -1.5) a value of 0.375 becomes 0, 0.5 stays 0.5 and 0.625 becomes 1, which turns a soft ramp
// into a narrow edge.
constexpr std::string_view FragmentShader = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
flat in vec2 contrast;
flat in float mipBias;
out vec4 result;

void main() {
    result = color * clamp(texture(picture, uv, mipBias) * contrast.x + contrast.y, 0.0, 1.0);
})";

/// A shade is worked out in the target's alpha: its strength is written there, the holes wear it away, and what is left
/// lets the colour in.
void SetBlend(DrawList::Blend mode) {
    using enum DrawList::Blend;
    glEnable(GL_BLEND);
    // A strength of 0.8 under a hole of alpha 0.5 leaves 0.4 in the target's alpha, so the colour
    // pass mixes 0.4 of its colour with 0.6 of what is there. The first two shade modes leave the
    // target's colours alone. Over adds the source unscaled, so its colours must already be
    // multiplied by their alpha.
    switch (mode) {
    case Over: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case ShadeStrength: return glBlendFuncSeparate(GL_ZERO, GL_ONE, GL_ONE, GL_ZERO);
    case ShadeHole: return glBlendFuncSeparate(GL_ZERO, GL_ONE, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    case ShadeColor: return glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE, GL_ZERO);
    }
}

} // namespace

Renderer::Renderer()
    : _program(VertexShader, FragmentShader), _white(Picture::FromPixels({1, 1}, Pixels(4, 255))), _target({1, 1}),
      _backdrop({1, 1}) {
    // Each attribute remembers the array buffer bound when it is described. Later uploads refill
    // this same buffer, so the layout never needs describing again.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    _layout.SetAttribute(0, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    _layout.SetAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    _layout.SetAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Color));
    _layout.SetAttribute(3, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Contrast));
}

const Framebuffer& Renderer::Render(const DrawQueue& queue, glm::ivec2 size) {
    _list.Reset(size);
    queue.Draw(_list);
    UploadQuads();

    if (_target.Size() != size) {
        _target = Framebuffer(size);
        _backdrop = Framebuffer(size);
        // The new backdrop holds nothing yet, so the record of what was painted on the old one
        // must go with it.
        _backdropDamage = {};
    }
    const std::span<const DrawList::Command> commands = _list.Commands();
    const auto firstPass = std::ranges::find_if(commands, [](const auto& command) { return command.Custom; });
    // For quads, quads, pass, quads this takes the first two commands. With no pass, or with a
    // pass in front, it is empty and everything is drawn directly.
    const std::span under =
        firstPass == commands.end() ? commands.first(0) : commands.first(firstPass - commands.begin());
    const Rect damage = FindDamage(under.size());
    _frame.SetDamage(damage);

    if (under.empty())
        Clear(_target);
    else
        PaintBackdrop(under, damage);
    for (const DrawList::Command& command : commands.subspan(under.size())) {
        // A custom pass may leave any of these states changed, so each command starts afresh.
        ResetState(_target);
        if (command.Custom)
            command.Custom->Paint(_frame);
        else
            DrawQuads(command);
    }
    ResetState(_target);
    _drawn = _frame.TakeDrawCounts();
    return _target;
}

void Renderer::UploadQuads() {
    _atlas.BeginFrame();
    _vertices.clear();
    _placeOfQuad.clear();
    for (const DrawList::Quad& quad : _list.Quads()) {
        // A quad without a picture samples a single white pixel, so its vertex colours show
        // through the same shader.
        const Atlas::Place& place = _atlas.Find(quad.Source ? quad.Source : _white);
        const Corners shares = CornersOf(quad.Region);
        for (size_t i = 0; i < shares.size(); ++i) {
            // A corner's share runs from 0 at one edge of the picture's place to 1 at the other:
            // in a place from 0.25 to 0.75, a share of 0.5 lands on 0.5.
            const glm::vec2 uv = glm::mix(place.BottomLeft, place.TopRight, shares[i]);
            _vertices.push_back({quad.Positions[i], uv, quad.Colors[i], quad.Contrast});
        }
        _placeOfQuad.push_back(place);
    }

    // The index buffer binding is kept in the vertex array, so the layout must be bound before the
    // indices are uploaded for drawing to find them.
    _layout.Bind();
    _vertexBuffer.Upload(GL_ARRAY_BUFFER, _vertices, GL_STREAM_DRAW);

    // Indices depend only on a quad's number, so they grow to the largest frame so far and are
    // uploaded only then. Quad 3 gets 12, 13, 14, 14, 15, 12.
    const size_t indexedQuads = _indices.size() / std::size(QuadIndices);
    for (size_t quad = indexedQuads; quad < _placeOfQuad.size(); ++quad)
        for (const GLuint corner : QuadIndices)
            _indices.push_back(static_cast<GLuint>(4 * quad) + corner);
    if (indexedQuads < _placeOfQuad.size())
        _indexBuffer.Upload(GL_ELEMENT_ARRAY_BUFFER, _indices);
}

Rect Renderer::FindDamage(std::size_t underCommands) {
    _damage.BeginFrame(_target.Size());
    // A frame with nothing under a pass leaves the backdrop's record alone, so it still describes
    // what that framebuffer holds.
    if (underCommands > 0)
        _backdropDamage.BeginFrame(_target.Size());
    const std::vector<DrawList::Command>& commands = _list.Commands();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const DrawList::Command& command = commands[index];
        if (command.Custom) {
            ResetState(_target);
            // The address identifies the pass but says nothing of its contents; the area returned
            // by Prepare reports those changes.
            _damage.Add({{0, 0}, _target.Size()}, reinterpret_cast<std::uintptr_t>(command.Custom));
            _damage.Touch(command.Custom->Prepare(_frame));
        }
        for (size_t quad = command.FirstQuad; quad < command.FirstQuad + command.QuadCount; ++quad) {
            const Rect bounds = BoundsOf(_list.Quads()[quad].Positions).Intersection(command.Clip);
            const std::uint64_t fingerprint = Fingerprint(quad, command);
            _damage.Add(bounds, fingerprint);
            if (index < underCommands)
                _backdropDamage.Add(bounds, fingerprint);
        }
    }
    _backdropChange = underCommands > 0 ? _backdropDamage.EndFrame() : Rect{};
    return _damage.EndFrame();
}

/// What lies under the first pass is drawn again only where it has changed itself, not wherever the pass has: a
/// tumbling heap would otherwise have the whole field's backdrop drawn beneath it in every frame.
void Renderer::PaintBackdrop(std::span<const DrawList::Command> under, const Rect& damage) {
    if (!_backdropChange.IsEmpty()) {
        // The backdrop's own change stands in for the frame's damage while it is repainted, and
        // the latter is put back for the commands that follow.
        _frame.SetDamage(_backdropChange);
        Clear(_backdrop);
        for (const DrawList::Command& command : under) {
            ResetState(_backdrop);
            DrawQuads(command);
        }
        _frame.SetDamage(damage);
    }
    // This turns scissoring off for the copy, and leaves the target bound even when there is
    // nothing to copy.
    ResetState(_target);
    if (!damage.IsEmpty())
        _backdrop.CopyTo(_target, damage);
}

void Renderer::Clear(const Framebuffer& target) const {
    ResetState(target);
    // Clearing obeys the scissor, so the clip has to be set first.
    _frame.ClipTo({{0, 0}, target.Size()});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::uint64_t Renderer::Fingerprint(size_t quad, const DrawList::Command& command) const {
    // Four-byte fields throughout, so there is no padding among the bytes.
    struct {
        std::array<Vertex, 4> Vertices;
        Rect Clip;
        DrawList::Blend Mode;
        std::uint32_t Picture;
    } look{.Clip = command.Clip, .Mode = command.Mode, .Picture = _placeOfQuad[quad].Serial};
    // Reads the vertices as uploaded, so a change of position, colour, contrast or place in the
    // atlas alters the hash.
    std::copy_n(&_vertices[4 * quad], 4, look.Vertices.begin());
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(&look), sizeof look});
}

void Renderer::ResetState(const Framebuffer& target) const {
    target.Bind();
    for (const GLenum feature : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST})
        glDisable(feature);
}

void Renderer::DrawQuads(const DrawList::Command& command) {
    _program.Use();
    // The backdrop always has the target's size, so this holds for drawing into either.
    _program.Set("screenSize", glm::vec2(_target.Size()));
    _layout.Bind();
    // The sampler is left at its default, unit 0, while a custom pass may have made another unit
    // active.
    glActiveTexture(GL_TEXTURE0);
    SetBlend(command.Mode);
    _frame.ClipTo(command.Clip);

    const size_t end = command.FirstQuad + command.QuadCount;
    // Neighbours on the same texture share a draw call, and order is kept because blending depends
    // on it. Textures A, A, B, A make three calls; the second starts at quad 2, 48 bytes into the
    // indices.
    for (size_t first = command.FirstQuad, next = first; first < end; first = next) {
        while (next < end && _placeOfQuad[next].Texture == _placeOfQuad[first].Texture)
            ++next;
        glBindTexture(GL_TEXTURE_2D, _placeOfQuad[first].Texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((next - first) * std::size(QuadIndices)), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(QuadIndices)));
        _frame.CountDrawCall(2 * (next - first));
    }
}

} // namespace Engine::Gl

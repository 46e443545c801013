/*
 * Records a frame as quads already in screen pixels, grouped into commands. Shapes pass through
 * `ToScreen`, which applies the current transform, and end in `Add`, which drops the invisible
 * ones and joins the rest into runs of equal clip and blend mode. `Reset` must come first, since
 * it lays down the clip that `Add` and `PushClip` read.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Additive colours get alpha 0, so that premultiplied blending adds them and covers nothing. The
// conversion to bytes truncates, hence the added half: 0.5 becomes 128.
glm::u8vec4 Premultiply(Color color, bool additive) {
    const float alpha = std::clamp(color.A, 0.f, 1.f);
    const glm::vec4 channels(color.R * alpha, color.G * alpha, color.B * alpha, additive ? 0 : alpha);
    return glm::clamp(channels, 0.f, 1.f) * 255.f + 0.5f;
}

/// The four lines that cut `outer` into nine slices, with the borders `low` at its bottom left and `high` opposite.
std::array<glm::vec2, 4> SliceLines(const Rect& outer, glm::vec2 low, glm::vec2 high) {
    return {outer.Min, outer.Min + low, outer.Max - high, outer.Max};
}

} // namespace

Corners CornersOf(const Rect& rect) {
    return {rect.Min, {rect.Min.x, rect.Max.y}, rect.Max, {rect.Max.x, rect.Min.y}};
}

Rect BoundsOf(const Corners& corners) {
    Rect bounds{corners[0], corners[0]};
    for (const glm::vec2 corner : corners)
        bounds = {glm::min(bounds.Min, corner), glm::max(bounds.Max, corner)};
    return bounds;
}

void DrawList::Reset(glm::ivec2 screenSize) {
    _screenSize = screenSize;
    _transform = glm::mat4(1);
    _blend = Blend::Over;
    // The screen itself is the lowest clip, so pops must not outnumber pushes.
    _clips.assign(1, Rect{{0, 0}, screenSize});
    _quads.clear();
    _commands.clear();
}

void DrawList::PushClip(const Rect& rect) {
    // Clips are kept in screen pixels, so later transforms do not move them. A rotated rectangle
    // clips by its upright bounds.
    _clips.push_back(_clips.back().Intersection(BoundsOf(ToScreen(CornersOf(rect)))));
}

void DrawList::PopClip() {
    _clips.pop_back();
}

void DrawList::AddRect(const Rect& rect, const Paint& paint) {
    AddPicture(nullptr, rect, paint, WholePicture);
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, const Rect& region) {
    AddPicture(sprite.picture, rect, paint, region);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, float borderScale) {
    const glm::vec2 low(sprite.border.left, sprite.border.bottom);
    const glm::vec2 high(sprite.border.right, sprite.border.top);
    // Each axis shrinks by itself: borders of 20 and 20 in a width of 30 are scaled by 0.75, and
    // the middle slice vanishes.
    glm::vec2 scale(borderScale);
    for (int axis = 0; axis < 2; ++axis)
        if (const float borders = low[axis] + high[axis]; borders > 0)
            scale[axis] = std::min(borderScale, rect.Size()[axis] / borders);

    const auto lines = SliceLines(rect, low * scale, high * scale);
    // The cuts in the picture stay put however the borders on the screen are scaled.
    const auto shares = SliceLines(WholePicture, low / sprite.Size(), high / sprite.Size());
    for (size_t y = 0; y < 3; ++y) {
        for (size_t x = 0; x < 3; ++x) {
            const Rect slice{{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}};
            AddSprite(sprite, slice, paint, {{shares[x].x, shares[y].y}, {shares[x + 1].x, shares[y + 1].y}});
        }
    }
}

void DrawList::AddQuad(const PicturePtr& picture, const Corners& corners, const std::array<Color, 4>& tints,
                       bool additive, const Rect& region) {
    Quad quad{picture, ToScreen(corners), region};
    std::ranges::transform(tints, quad.Colors.begin(), [&](Color tint) { return Premultiply(tint, additive); });
    Add(std::move(quad));
}

void DrawList::AddContour(const PicturePtr& field, const Corners& corners, Color color, Contour contour) {
    // The edge fades over one pixel of the screen, whatever the scale.
    const float pixelsPerUnit = std::sqrt(std::abs(glm::determinant(glm::mat2(_transform))));
    // Makes the field change by 1 over one pixel. With 2 pixels per unit and a slope of 0.25 it is
    // 8: a pixel changes the field by 0.125, and 8 times that is 1. The offset then puts the
    // outline at one half.
    const float sharpness = pixelsPerUnit / contour.Slope;

    Quad quad{field, ToScreen(corners), WholePicture};
    quad.Colors.fill(Premultiply(color, false));
    // Far from the shape the field is 0, which must stay invisible however small the text gets.
    quad.Contrast = {sharpness, std::min(0.5f - contour.Level * sharpness, 0.f)};
    Add(std::move(quad));
}

bool DrawList::BeginShade(const Rect& rect, Color color) {
    // Tests the rounded byte, so a shade too faint to show is skipped together with its holes.
    if (Premultiply(color, false).a == 0)
        return false;
    _blend = Blend::ShadeStrength;
    AddRect(rect, {color});
    // Stays set while the caller adds the holes, so their quads get this mode until `EndShade`.
    _blend = Blend::ShadeHole;
    return true;
}

void DrawList::EndShade(const Rect& rect, Color color) {
    _blend = Blend::ShadeColor;
    // The first quad already carried the strength, so the colour goes in at full alpha.
    AddRect(rect, {color.WithAlpha(1)});
    _blend = Blend::Over;
}

void DrawList::AddPass(IPass& pass) {
    _commands.push_back({.Custom = &pass});
}

// Only x and y are kept, with no division by w, so the transform must not be a perspective one.
Corners DrawList::ToScreen(const Corners& corners) const {
    Corners result;
    std::ranges::transform(corners, result.begin(),
                           [&](glm::vec2 corner) { return glm::vec2(_transform * glm::vec4(corner, 0, 1)); });
    return result;
}

void DrawList::AddPicture(const PicturePtr& picture, const Rect& rect, const Paint& paint, const Rect& region) {
    AddQuad(picture, CornersOf(rect), {paint.Tint, paint.Tint, paint.Tint, paint.Tint}, paint.Additive, region);
}

void DrawList::Add(Quad quad) {
    const Rect& clip = _clips.back();
    // All four channels are compared, because light has alpha 0 and still shows.
    const bool isClear = std::ranges::all_of(quad.Colors, [](glm::u8vec4 color) { return color == glm::u8vec4(0); });
    if (isClear || clip.Intersection(BoundsOf(quad.Positions)).IsEmpty())
        return;

    // A run may mix pictures, since the source is not compared. A pass ends the run, which keeps
    // the order of drawing.
    const Command* last = _commands.empty() ? nullptr : &_commands.back();
    if (!last || last->Custom || last->Clip != clip || last->Mode != _blend)
        _commands.push_back({.FirstQuad = _quads.size(), .Clip = clip, .Mode = _blend});
    ++_commands.back().QuadCount;
    _quads.push_back(std::move(quad));
}

} // namespace Engine

/*
 * Draws a ribbon as a chain of quads between two points of the world. `Draw` brings the stored
 * ends into design units, cuts the line into pieces, and pushes the inner joints sideways when it
 * crackles. The joints are worked out once and laid twice for a colour brighter than white, so the
 * wider, additive halo follows the same path as the line.
 */
#include "engine/particles/line_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene/random.h"
#include "engine/scene/scheduler.h"

#include <glm/ext/matrix_transform.hpp>

namespace Engine {
namespace {

constexpr float KinkSpacing = 55;
// Game time times this is cut to a whole number for the seed, so a shape holds for about 56 ms.
constexpr double ShapesPerSecond = 18;
constexpr Rect MiddleColumn{{0.5f, 0}, {0.5f, 1}};

} // namespace

void LineRenderer::SetEnds(Vec3 start, Vec3 end) {
    _start = start;
    _end = end;
}

void LineRenderer::Draw(DrawList& list, float opacity) {
    const Vec2 start = WorldToPixels(_start) / PixelsPerUnit();
    const Vec2 end = WorldToPixels(_end) / PixelsPerUnit();
    const float length = glm::distance(start, end);
    if (length == 0)
        return;

    // The shape follows from the time and the place: drawing must not use up the game's chance.
    Random kinks(static_cast<std::uint64_t>(GetScheduler().GameTime() * ShapesPerSecond) * 1000 +
                 static_cast<std::uint64_t>(std::abs(end.x + end.y) / KinkSpacing));
    // A unit vector at right angles to the line: from (0, 0) to (110, 0) it is (0, 1).
    const Vec2 across = Vec2(start.y - end.y, end.x - start.x) / length;
    const Light light = Light::Of(GetColor());
    const Color tint = light.Hue.WithAlpha(light.Hue.A * opacity);
    // A length of 120 gives ceil(2.18) = 3 pieces of 40 each.
    const int pieces = _crackle > 0 ? static_cast<int>(std::ceil(length / KinkSpacing)) : 1;
    std::vector<Vec2> points{start};
    for (int piece = 1; piece <= pieces; ++piece) {
        // The last point never strays, so the ribbon meets its end exactly.
        const float stray = piece < pieces ? kinks.Range(-_crackle, _crackle) : 0;
        points.push_back(glm::mix(start, end, static_cast<float>(piece) / static_cast<float>(pieces)) + across * stray);
    }

    list.SetTransform(glm::scale(Mat4(1), Vec3(PixelsPerUnit())));
    const auto lay = [&](const SpritePtr& sprite, float width, Color color, bool additive) {
        // All pieces share this offset, so neighbouring quads have a common edge and no gap opens
        // at a kink.
        const Vec2 half = across * (width / 2);
        for (size_t piece = 1; piece < points.size(); ++piece) {
            const Vec2 from = points[piece - 1];
            const Vec2 to = points[piece];
            list.AddQuad(sprite ? sprite->picture : nullptr, {from - half, from + half, to + half, to - half},
                         {color, color, color, color}, additive, MiddleColumn);
        }
    };
    lay(*_sprite, _width, tint, _additive);
    if (light.GlowStrength() > 0)
        lay(*_glowSprite ? *_glowSprite : *_sprite, _width * light.GlowReach(),
            tint.WithAlpha(tint.A * light.GlowStrength()), true);
}

} // namespace Engine

/*
 * Finds the centred, whole-pixel part of a window that has an allowed or held aspect, width over
 * height.
 */
#include "engine/window/letterbox.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float NarrowestAspect = 9.f / 21;
constexpr float WidestAspect = 3.f / 4;

} // namespace

Rect Letterbox::Fit(Vec2 windowSize) {
    windowSize = glm::max(windowSize, 1.f);
    if (!_aspect || !_hold || _hold->IsEnded())
        _aspect = std::clamp(windowSize.x / windowSize.y, NarrowestAspect, WidestAspect);

    // A 1000 by 1000 window gets aspect 0.75: the ideal (750, 1333) is cut to (750, 1000), with
    // its corner at (125, 0).
    const Vec2 ideal(windowSize.y * *_aspect, windowSize.x / *_aspect);
    const Vec2 size = glm::clamp(glm::round(ideal), Vec2(1), windowSize);
    const Vec2 corner = glm::floor((windowSize - size) / 2.f);
    return {corner, corner + size};
}

} // namespace Engine

// Finds the part of the screen that differs from the last frame. Drawing only that makes a quiet screen nearly free,
// which counts most where there is no graphics processor.
#pragma once

#include "engine/math/rect.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// The screen is cut into tiles, each with a hash of all that is drawn on it, in order.
class DamageTracker {
public:
    void BeginFrame(glm::ivec2 screenSize);
    /// Things that look the same must have the same fingerprint in every frame.
    void Add(const Rect& bounds, std::uint64_t fingerprint);
    /// For what knows by itself that it has changed.
    void Touch(const Rect& bounds);
    /// The bounds of all changes, in whole pixels.
    Rect EndFrame();

private:
    glm::ivec2 _screenSize{0};
    glm::ivec2 _tileCount{0};
    std::vector<std::uint64_t> _tiles;
    std::vector<std::uint64_t> _previousTiles;
    Rect _damage;
};

} // namespace Engine

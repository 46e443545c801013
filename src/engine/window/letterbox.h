// Which part of a window the game's screen takes.
#pragma once

#include "engine/math/rect.h"
#include "helmsa/lifetime.h"

#include <optional>

namespace Engine {

class Letterbox {
public:
    /// In whole pixels. Any window from 9:21 to 3:4 is filled; others get bars.
    Rect Fit(Vec2 windowSize);

    /// Until `scope` ends the screen keeps its present proportions, so a resized window only scales the picture.
    void HoldShape(Helmsa::Scope scope) { _hold = std::move(scope); }

private:
    std::optional<Helmsa::Scope> _hold;
    std::optional<float> _aspect;
};

} // namespace Engine

// The picture of a shape as distances to its outline, from which edges and outlines stay sharp at any size.
#pragma once

#include "engine/assets/picture.h"

#include <span>

namespace Engine {

struct Segment {
    glm::vec2 From;
    glm::vec2 To;
};

/// `outline` is made of closed loops, in pixels from the bottom left. Every channel is 0.5 on the outline, 0 at `reach`
/// pixels outside and 1 as far inside.
Pixels MakeDistanceField(std::span<const Segment> outline, glm::ivec2 size, float reach);

} // namespace Engine

// Draws an item's icon from its mesh, without a graphics card.
#pragma once

#include "bake/items/palette.h"
#include "engine/assets/mesh.h"

#include <string>

namespace Bake {

/// The square that just holds a posed mesh, seen along +z.
struct Framing {
    glm::vec2 centre;
    float side;
};

Framing FrameMesh(const Engine::Mesh& mesh, glm::quat pose);

/// A PNG with a transparent ground, lit as the field is.
std::string DrawIcon(const Engine::Mesh& mesh, glm::quat pose, const Palette& palette);

} // namespace Bake

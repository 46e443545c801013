// Draws an item's icon from its mesh, without a graphics card.
#pragma once

#include "bake/art/canvas.h"
#include "bake/items/palette.h"
#include "bake/pipeline/source.h"
#include "engine/assets/mesh.h"

#include <string>

namespace Bake {

/// The square that just holds a posed mesh, seen along +z.
struct Framing {
    glm::vec2 centre;
    float side;
};

/// An item's "view": it turns the model about y, then x, then z, in the right-handed axes in which it is written.
glm::quat ReadPose(const Element& item);

Framing FrameMesh(const Engine::Mesh& mesh, glm::quat pose);

/// A PNG with a transparent ground, lit as the field is.
std::string DrawIcon(const Engine::Mesh& mesh, glm::quat pose, const Palette& palette);

/// The same picture, 256 pixels square, laid over a premultiplied ground colour with its top left at `topLeft`.
void PaintIcon(const Engine::Mesh& mesh, glm::quat pose, const Palette& palette, Canvas& canvas, glm::ivec2 topLeft,
               glm::vec4 ground);

} // namespace Bake

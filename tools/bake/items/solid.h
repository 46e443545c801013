// Solids: primitives that are placed, repeated and blended.
#pragma once

#include "bake/items/primitives.h"

#include <span>

namespace Bake {

/// The solid made by the shapes inside an element, in order. They may `snap` onto any of the `surfaces`.
Field ReadSolid(const Element& element, std::span<const Field> surfaces);

/// `spread` is the distance over which the slope is measured; a wider one smooths creases.
glm::vec3 Gradient(const Field& field, glm::vec3 point, float spread = 0.006f);

/// Moves a point towards the surface, by at most `limit`.
glm::vec3 StepToSurface(const Field& field, glm::vec3 point, float limit);

} // namespace Bake

// An item's model at full detail: coloured parts, each traced on its own.
#pragma once

#include "bake/items/palette.h"
#include "bake/items/surface.h"

namespace Bake {

struct Material {
    /// The points between which the swatch's gradient runs.
    glm::vec3 from;
    glm::vec3 to;
    float gloss;
    float metal;
};

struct Part {
    /// How much more carefully than usual the part is simplified.
    float detail = 1;
    Surface plain;
    /// Split along its colour borders, so that each point has one material.
    Surface painted;
    std::vector<int> materialOfPoint;
};

/// Models are written right-handed, with y up and their face towards +z.
struct Model {
    std::vector<Part> parts;
    /// One for each part.
    std::vector<Field> solids;
    /// One for each swatch of the palette.
    std::vector<Material> materials;
    Palette palette;
    glm::vec3 centre{};
    /// Brings the longest side to the item's "size".
    float scale = 1;

    float DistanceTo(glm::vec3 point) const;
    /// Whether a point lies deeper than `margin` inside a part other than the given one.
    bool IsBuried(glm::vec3 point, std::size_t ownPart, float margin) const;
};

Model ReadModel(const Element& item);

} // namespace Bake

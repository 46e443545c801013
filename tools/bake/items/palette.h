// An item's colours. They live in a small texture, so that one mesh serves every recolouring.
#pragma once

#include "bake/pipeline/source.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Bake {

/// A gradient between two colours, with channels from 0 to 1.
struct Swatch {
    glm::vec3 from;
    glm::vec3 to;
};

/// One band of the texture for each swatch, its gradient running from left to right.
class Palette {
public:
    /// Adds the colours of a part or a paint, and returns the number of their swatch.
    int Add(const Element& element);
    /// The palette of a `<variant>`, whose "swap" lists pairs of an old colour and its new one.
    Palette Recolored(const Element& variant) const;

    static glm::vec2 UvOf(int swatch, float along);
    glm::vec3 ColorAt(glm::vec2 uv) const;
    std::string ToPng() const;

private:
    std::vector<Swatch> _swatches;
};

} // namespace Bake

// How a mesh, or a highlight over it, is drawn.
#pragma once

#include "engine/assets/picture.h"
#include "engine/math/color.h"

#include <memory>
#include <vector>

namespace Engine {

/// The palettes of a level's meshes. A vertex names its layer, and takes the colour of one texel of it.
struct TextureArray {
    std::vector<std::shared_ptr<const Picture>> Layers;
};

/// In the order in which they are drawn.
enum class Shading {
    /// Lit and glossy, in the colours of `Textures`.
    Opaque,
    Transparent,
    /// Crackling light of `Tint` over a mesh that is already drawn.
    Electric,
    /// Draws nothing, but keeps every outline off the mesh.
    OutlineMask,
    /// The mesh in plain `Tint`, widened by `OutlineWidth`.
    OutlineFill,
};

/// Where a material shows, compared with what is drawn already.
enum class DepthTest { LessOrEqual = 4, Greater = 5, Always = 8 };

struct Material {
    Shading Kind = Shading::Opaque;
    DepthTest ZTest = DepthTest::LessOrEqual;
    /// Of a highlight. Components above 1 glow towards white.
    Color Tint{};
    /// In thousandths of the screen's height.
    float OutlineWidth = 0;
    /// A mesh is painted once, from the array that it is first drawn with.
    std::shared_ptr<const TextureArray> Textures{};

    bool operator==(const Material&) const = default;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine

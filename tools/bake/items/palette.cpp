// Lays swatches out in the texture.
#include "bake/items/palette.h"

#include "bake/art/canvas.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <charconv>

namespace Bake {
namespace {

// Swatches become horizontal bands of 256 / 16 = 16 rows, numbered in the order Add receives them.
// Meshes store only the coordinates from UvOf, and ToPng fills the pixels through ColorAt, so both
// must agree on this layout. Recolored keeps the number and order of swatches, which lets the same
// mesh take any variant's texture.
constexpr int TextureSide = 256;
constexpr int MaxSwatches = 16;

glm::vec3 ParseColor(const Element& element, std::string_view text) {
    unsigned rgb = 0;
    // Parsing must stop exactly at the end, so "#12g456" fails at the g.
    if (text.size() != 7 || text.front() != '#' || std::from_chars(&text[1], text.end(), rgb, 16).ptr != text.end())
        element.Fail(fmt::format("\"{}\" is no colour of the form #rrggbb", text));
    return glm::vec3(rgb >> 16, rgb >> 8 & 0xff, rgb & 0xff) / 255.0f;
}

} // namespace

int Palette::Add(const Element& element) {
    if (_swatches.size() == MaxSwatches)
        element.Fail(fmt::format("an item has at most {} parts and paints", MaxSwatches));
    const std::string first = element.Text("color");
    // Without "color2" both ends are equal and the band is flat.
    _swatches.push_back({ParseColor(element, first), ParseColor(element, element.Text("color2", first))});
    return static_cast<int>(_swatches.size()) - 1;
}

Palette Palette::Recolored(const Element& variant) const {
    const std::vector<std::string> colors = Words(variant.Text("swap"));
    if (colors.size() % 2 != 0)
        variant.Fail("\"swap\" takes pairs of colours");

    Palette recolored = *this;
    for (std::size_t pair = 0; pair < colors.size(); pair += 2) {
        const glm::vec3 old = ParseColor(variant, colors[pair]);
        bool isUsed = false;
        for (std::size_t i = 0; i < _swatches.size(); ++i) {
            for (const auto end : {&Swatch::from, &Swatch::to}) {
                // Comparing with the original swatches, not the recoloured ones, lets two colours
                // trade places without one pair undoing the other. Exact equality works because
                // both sides come from ParseColor.
                if (_swatches[i].*end == old) {
                    recolored._swatches[i].*end = ParseColor(variant, colors[pair + 1]);
                    isUsed = true;
                }
            }
        }
        if (!isUsed)
            variant.Fail(fmt::format("the item has no colour {}", colors[pair]));
    }
    return recolored;
}

glm::vec2 Palette::UvOf(int swatch, float along) {
    // Both ends land on texel centres, 0.5 / 256 and 255.5 / 256. Swatch 3 gets v = 3.5 / 16, the
    // middle of rows 48 to 63, away from its neighbours.
    return {(0.5f + along * (TextureSide - 1)) / TextureSide, (static_cast<float>(swatch) + 0.5f) / MaxSwatches};
}

glm::vec3 Palette::ColorAt(glm::vec2 uv) const {
    // Rows below the last band in use repeat that band. At least one swatch must exist.
    const Swatch& swatch = _swatches[std::min(static_cast<std::size_t>(uv.y * MaxSwatches), _swatches.size() - 1)];
    return glm::mix(swatch.from, swatch.to, uv.x);
}

std::string Palette::ToPng() const {
    Canvas canvas({TextureSide, TextureSide});
    for (int y = 0; y < TextureSide; ++y) {
        for (int x = 0; x < TextureSide; ++x)
            canvas.SetPixel({x, y}, glm::vec4(ColorAt((glm::vec2(x, y) + 0.5f) / float{TextureSide}), 1));
    }
    return canvas.ToPng();
}

} // namespace Bake

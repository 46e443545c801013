/*
 * Turns "#rrggbb" text into a packed number and measures how far apart two such numbers look. For
 * a contrast, each colour is unpacked into channels, taken from sRGB to linear light and then into
 * Oklab, and the result is the straight-line distance between the two points. Nothing is stored
 * between calls.
 */
#include "engine/assets/toy_colors.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// Only the low eight bits count, so a caller shifts its channel down and need not mask off the
// others. 0x80 becomes 128 / 255 = 0.502, which is about 0.216 of full light.
float Linear(std::uint32_t channel) {
    const float value = static_cast<float>(channel & 0xFF) / 255;
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

std::array<float, 3> Oklab(std::uint32_t rgb) {
    const float r = Linear(rgb >> 16);
    const float g = Linear(rgb >> 8);
    const float b = Linear(rgb);
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

} // namespace

std::optional<std::uint32_t> ParseRgb(std::string_view text) {
    std::uint32_t rgb = 0;
    // Six hex digits cannot overflow 32 bits. from_chars stops at the first character that is no
    // hex digit, so "#12345g" ends one short and is refused.
    if (text.size() != 7 || text.front() != '#' ||
        std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16).ptr != text.data() + text.size())
        return std::nullopt;
    return rgb;
}

float ColorContrast(std::uint32_t first, std::uint32_t second) {
    const auto [l1, a1, b1] = Oklab(first);
    const auto [l2, a2, b2] = Oklab(second);
    return std::hypot(l1 - l2, a1 - a2, b1 - b2);
}

} // namespace Engine

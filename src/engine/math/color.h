// A colour as an artist writes it: sRGB, from 0 to 1, alpha not multiplied in.
#pragma once

#include <cstdint>

namespace Engine {

// Holds four float channels and does arithmetic on each separately, alpha included. Nothing is
// clamped, so results may leave the range 0 to 1; Lerp needs the negative differences this allows.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Red is in the highest of the three bytes: 0xFF8000 gives R 1, G 128/255 and B 0. Bits above
    // the lowest 24 are ignored.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    constexpr Color operator+(Color other) const { return {R + other.R, G + other.G, B + other.B, A + other.A}; }
    constexpr Color operator-(Color other) const { return {R - other.R, G - other.G, B - other.B, A - other.A}; }
    constexpr Color operator*(Color other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    constexpr Color operator*(float factor) const { return {R * factor, G * factor, B * factor, A * factor}; }
    bool operator==(const Color&) const = default;
};

// A t outside 0 to 1 extrapolates: from 0.2 to 0.6, 0.5 gives 0.4 and 2 gives 1.
constexpr Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * t;
}

} // namespace Engine

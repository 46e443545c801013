// When two toys, or a toy and the floor, read as one colour in a heap. The bake deals levels by it and the game draws
// a level's patterns by it, so both see the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

/// Below this two toys' main colours look the same at a glance: a bus, a duck and a crown in one yellow, a frog
/// and a dinosaur in one green, grapes and a dice in one purple.
constexpr float LeastToyContrast = 0.12f;
/// A goal needs more against the floor, which shows between all the toys: grapes were lost on a purple floor 0.118
/// from them.
constexpr float LeastFloorContrast = 0.125f;

/// "#rrggbb"; none for anything else.
std::optional<std::uint32_t> ParseRgb(std::string_view text);

/// The distance of two sRGB colours in Oklab, where equal steps look equal: 0 is the same, 1 black against white.
float ColorContrast(std::uint32_t first, std::uint32_t second);

} // namespace Engine

// How an attribute's text becomes a value. A new type of parameter needs only another overload of `Parse`, in the
// type's namespace or in this one. Each throws `std::invalid_argument` with what it expected.
#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "helmsa/enum_names.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class World;

/// The pieces between separators, trimmed, without the empty ones.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = " \t\r\n");
[[noreturn]] void ThrowExpected(std::string_view what, std::string_view text);

void Parse(std::string_view text, World& world, bool& value);
void Parse(std::string_view text, World& world, int& value);
void Parse(std::string_view text, World& world, float& value);
void Parse(std::string_view text, World& world, double& value);
void Parse(std::string_view text, World& world, std::string& value);
/// "x y", or one number for both.
void Parse(std::string_view text, World& world, Vec2& value);
/// "x y z", "x y" with z at 0, or one number for all three.
void Parse(std::string_view text, World& world, Vec3& value);
/// "all", "horizontal vertical" or "left top right bottom".
void Parse(std::string_view text, World& world, Insets& value);
/// "#RRGGBB", "#RRGGBBAA" or a name from the theme, then optionally an alpha: "scrim 0.82".
void Parse(std::string_view text, World& world, Color& value);

/// A point of a rectangle, as fractions of it: "center", "top", "bottom-left" and so on, or "x y".
struct Alignment {
    Vec2 Fraction{0.5f};
    bool operator==(const Alignment&) const = default;
};
void Parse(std::string_view text, World& world, Alignment& value);

template <class T>
    requires std::is_enum_v<T>
void Parse(std::string_view text, World&, T& value) {
    const std::optional<T> parsed = Helmsa::ParseEnum<T>(text, true);
    if (!parsed)
        ThrowExpected(Helmsa::TypeName<T>(), text);
    value = *parsed;
}

template <class T>
void Parse(std::string_view text, World& world, std::optional<T>& value) {
    Parse(text, world, value.emplace());
}

/// Items are separated by commas; numbers and names may be separated by spaces instead.
template <class T>
void Parse(std::string_view text, World& world, std::vector<T>& values) {
    constexpr bool IsOneWord = std::is_scalar_v<T> || std::is_same_v<T, std::string>;
    const bool hasCommas = text.find(',') != std::string_view::npos;
    values.clear();
    for (std::string_view item : IsOneWord && !hasCommas ? Split(text) : Split(text, ",")) {
        T value{};
        Parse(item, world, value);
        values.push_back(std::move(value));
    }
}

} // namespace Engine

// Enumerators by name. The declaration is the only list: any `enum class` with values from -1 to 62 just works.
#pragma once

#include "helmsa/type_name.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Helmsa {

constexpr int LowestEnumValue = -1;
constexpr int EnumValueSpan = 64;

template <auto Value>
constexpr std::string_view EnumeratorName() {
    // A value without a name is printed as a cast, which ends in a bracket and digits.
    constexpr std::string_view name = TemplateArgumentName(__PRETTY_FUNCTION__);
    return name.find(')') == std::string_view::npos ? name : std::string_view();
}

template <class Enum>
inline constexpr auto EnumNames = []<int... Index>(std::integer_sequence<int, Index...>) {
    return std::array{EnumeratorName<static_cast<Enum>(Index + LowestEnumValue)>()...};
}(std::make_integer_sequence<int, EnumValueSpan>());

/// Empty for a value that has no enumerator.
template <class Enum>
constexpr std::string_view NameOf(Enum value) {
    const int index = static_cast<int>(value) - LowestEnumValue;
    return index >= 0 && index < EnumValueSpan ? EnumNames<Enum>[index] : std::string_view();
}

/// Every enumerator, in ascending order.
template <class Enum>
std::vector<Enum> EnumValues() {
    std::vector<Enum> values;
    for (int index = 0; index < EnumValueSpan; ++index)
        if (!EnumNames<Enum>[index].empty())
            values.push_back(static_cast<Enum>(index + LowestEnumValue));
    return values;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view text, bool ignoreCase = false) {
    for (int index = 0; index < EnumValueSpan; ++index) {
        const std::string_view name = EnumNames<Enum>[index];
        if (!name.empty() && (ignoreCase ? EqualsIgnoringCase(name, text) : name == text))
            return static_cast<Enum>(index + LowestEnumValue);
    }
    return std::nullopt;
}

} // namespace Helmsa

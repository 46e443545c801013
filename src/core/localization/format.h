// Fills the numbered placeholders of a text: "Level {0}".
#pragma once

#include <fmt/core.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvantis::Tessary {

/// "{1:00}" pads a number with zeros, and doubled braces stand for single ones. Throws `std::invalid_argument` when a
/// placeholder is malformed or has no argument.
std::string FormatTexts(std::string_view pattern, std::span<const std::string> arguments);

/// Numbers print in their shortest form.
template <class... Arguments>
std::vector<std::string> ToTexts(const Arguments&... arguments) {
    return {fmt::format("{}", arguments)...};
}

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatTexts(pattern, ToTexts(arguments...));
}

} // namespace Corvantis::Tessary

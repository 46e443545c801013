// The placeholder parser.
#include "core/localization/format.h"

#include <algorithm>
#include <charconv>

namespace Corvantis::Tessary {
namespace {

// FormatTexts walks the pattern once from left to right, copying plain characters and passing what
// stands between two braces to Expand. Expand picks an argument by its zero-based number and pads
// it. Either one throws on a bad pattern, so no half-filled text is returned.
std::string Expand(std::string_view placeholder, std::span<const std::string> arguments) {
    const std::string_view number = placeholder.substr(0, placeholder.find(':'));
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (error != std::errc{} || end != number.data() + number.size() || index >= arguments.size())
        throw std::invalid_argument(fmt::format("No argument for the placeholder {{{}}}.", placeholder));

    // Counts the zeros after the number: "1:00" leaves ":00", so the width is 2 and "7" becomes
    // "07". The min below keeps a longer text, such as "123", whole.
    const auto width = static_cast<std::size_t>(std::ranges::count(placeholder.substr(number.size()), '0'));
    const std::string& text = arguments[index];
    return std::string(width - std::min(width, text.size()), '0') + text;
}

} // namespace

std::string FormatTexts(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    for (std::string_view rest = pattern; !rest.empty();) {
        // Doubled braces go first, or "{{" would open a placeholder.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest.front();
            rest.remove_prefix(2);
        } else if (rest.starts_with('{')) {
            const std::size_t close = rest.find('}');
            if (close == std::string_view::npos)
                throw std::invalid_argument(fmt::format("A placeholder of \"{}\" is not closed.", pattern));
            text += Expand(rest.substr(1, close - 1), arguments);
            rest.remove_prefix(close + 1);
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return text;
}

} // namespace Corvantis::Tessary

// Taking URLs apart and putting texts into them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// The path as it is written, escapes and dot segments included, without query or fragment. Throws
/// `std::invalid_argument` when the text is no absolute URL.
std::string UrlPath(std::string_view url);

/// Escapes everything but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

} // namespace Engine

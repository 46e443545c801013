// Text is stored as UTF-8 and handled by characters.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// A malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

} // namespace Engine

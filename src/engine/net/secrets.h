// Digests, signatures and texts that nobody can guess. Digests are in lower-case hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

std::string Sha256(std::string_view message);
std::string HmacSha1(std::string_view key, std::string_view message);

/// Drawn evenly from `alphabet` by the system's secure generator, so no seed repeats it.
std::string UnguessableText(std::string_view alphabet, std::size_t length);

/// Takes as long wherever the two differ.
bool IsSameSecret(std::string_view given, std::string_view expected);

} // namespace Engine

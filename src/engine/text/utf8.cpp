/*
 * Converts between UTF-8 bytes and whole characters. `DecodeUtf8` calls `TakeCharacter` until the
 * view is empty; each call removes at least one byte, so decoding ends on any input.
 */
#include "engine/text/utf8.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr int BitsPerTrailByte = 6;
constexpr unsigned char TrailMark = 0x80;
constexpr unsigned char TrailMask = 0x3F;

bool IsTrailByte(char byte) {
    return std::countl_one(static_cast<unsigned char>(byte)) == 1;
}

/// Removes one character from the front of `text`.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: none for ASCII, one for a stray trail byte, two to
    // four for a longer sequence.
    const size_t length = std::countl_one(lead);
    if (length == 0)
        return lead;

    const std::string_view trail = text.substr(0, length - 1);
    // Only the lead byte is gone by now, so decoding resumes right behind it: E2 41 becomes U+FFFD
    // and "A".
    if (length < 2 || length > 4 || trail.size() != length - 1 || !std::ranges::all_of(trail, IsTrailByte))
        return Replacement;

    char32_t character = lead & (0x7F >> length);
    for (const char byte : trail)
        character = character << BitsPerTrailByte | (byte & TrailMask);
    text.remove_prefix(trail.size());
    return character;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    constexpr unsigned char LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        // U+20AC needs two trail bytes: E2 carries its top four bits, then 82 and AC carry six
        // each.
        int trail = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        text += static_cast<char>(LeadMarks[trail] | character >> trail * BitsPerTrailByte);
        while (trail-- > 0)
            text += static_cast<char>(TrailMark | (character >> trail * BitsPerTrailByte & TrailMask));
    }
    return text;
}

} // namespace Engine

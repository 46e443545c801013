// Measuring a text without laying it out.
#pragma once

#include <string_view>

namespace Engine {
class Font;
}

namespace Corvantis::Shared::Kestrow::TextUtils {

/// As bits: a bold italic text is `Bold | Italic`.
enum FontStyles : int { Normal = 0, Bold = 1, Italic = 2 };

/// A typeface with the room that it adds after every character, in UI units.
struct FontAsset {
    const Engine::Font& Face;
    float BoldSpacing = 0;
    float NormalSpacingOffset = 0;
};

/// Each 16-bit unit of the text that the font has adds its advance at that size, its spacing offset and, when the
/// style is bold, its bold spacing. Kerning is left out, and so is a unit that the font lacks.
float TextWidthApproximation(std::string_view text, const FontAsset& font, float fontSize, int style);

} // namespace Corvantis::Shared::Kestrow::TextUtils

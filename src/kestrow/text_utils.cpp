#include "kestrow/text_utils.h"

#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace Corvantis::Shared::Kestrow::TextUtils {

float TextWidthApproximation(std::string_view text, const FontAsset& font, float fontSize, int style) {
    const float spacing = ((style & Bold) != 0 ? font.BoldSpacing : 0) + font.NormalSpacingOffset;
    float width = 0;
    for (const char32_t character : Engine::DecodeUtf8(text)) {
        // Beyond 16 bits a character is two halves of a pair, and no font has a glyph for either.
        if (character > 0xFFFF || !font.Face.HasGlyph(character))
            continue;
        width += spacing + fontSize * font.Face.Advance(Engine::EncodeUtf8(std::u32string_view(&character, 1)));
    }
    return width;
}

} // namespace Corvantis::Shared::Kestrow::TextUtils

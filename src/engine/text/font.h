// A typeface: shapes text into glyphs and gives each glyph's picture.
#pragma once

#include "engine/assets/picture.h"
#include "engine/math/rect.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

/// Lengths are in ems, so they scale with the font size.
struct ShapedGlyph {
    unsigned Id;
    /// Index of the character that the glyph stands for.
    size_t Character;
    glm::vec2 Offset;
    float Advance;
};

class Font {
public:
    /// A glyph's picture holds the distance to its outline: 0.5 on it, 0 this many ems outside and 1 as far inside.
    static constexpr float FieldReach = 0.1875f;

    /// Throws `std::runtime_error` when the file is no font.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    /// Kerned, and never joined into ligatures, so that every character can be moved on its own.
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;

    bool HasGlyph(char32_t character) const;
    /// The width in ems of UTF-8 text on one line.
    float Advance(std::string_view text) const;
    float CapHeight() const;

    /// Where the glyph's picture goes, in ems from the pen. It has no area for a blank.
    Rect GlyphBounds(unsigned id) const;
    /// Made on first use, so measuring text never pays for it.
    const std::shared_ptr<const Picture>& GlyphPicture(unsigned id) const;

private:
    struct Face;
    std::unique_ptr<Face> _face;
};

} // namespace Engine

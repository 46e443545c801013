// Sets text in a box: wraps it, shrinks it to fit, aligns it, and draws it with outline and shadow.
#pragma once

#include "engine/render/draw_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// What decides where the glyphs go.
struct TextFormat {
    float Size = 40;
    /// When below `Size`, text that does not fit shrinks, down to this.
    std::optional<float> MinSize;
    bool Wrap = true;
    /// Wrapped lines are made as even as their number allows, so that no word is left alone on the last.
    bool Balance = false;
    TextAlign Align = TextAlign::Center;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    /// In ems, from baseline to baseline.
    float LineHeight = 1.25f;
    /// Reads the tags of rich_text.h. Switch it off for text that a player wrote.
    bool Rich = true;

    bool operator==(const TextFormat&) const = default;
};

/// How the glyphs look. Changing it needs no new layout.
struct TextPaint {
    Color Face = Color::White();
    Color Outline = Color::Clear();
    /// In ems, at most 0.15.
    float OutlineWidth = 0;
    /// The shadow is the outlined glyph again, this many ems lower.
    Color Shadow = Color::Clear();
    float ShadowDrop = 0;
};

/// A visible character. Its corners may be moved before drawing, to animate it.
struct PlacedGlyph {
    unsigned Id;
    /// Counts characters without the tags, blanks included.
    size_t Character;
    Corners Quad;
    /// Set by a colour tag, in place of the paint's face.
    std::optional<Color> Face;
};

/// The part of a link that lies on one line.
struct PlacedLink {
    std::string Id;
    Rect Area;
};

struct PlacedUnderline {
    Rect Stroke;
    std::optional<Color> Face;
};

struct TextLayout {
    std::vector<PlacedGlyph> Glyphs;
    std::vector<PlacedLink> Links;
    std::vector<PlacedUnderline> Underlines;
    size_t CharacterCount = 0;
    int LineCount = 0;
    /// The font size after shrinking.
    float FontSize = 0;
    /// The room that the lines take.
    glm::vec2 Size{0};
    /// The text leaves its box, or a word had to be broken, even at the smallest size.
    bool Overflows = false;

    /// The id of the link at a point given in the units of the box.
    std::optional<std::string> LinkAt(glm::vec2 point) const;
};

/// `text` is UTF-8. The result is in the units of `box`, y up.
TextLayout LayOutText(const Font& font, std::string_view text, const TextFormat& format, const Rect& box);

/// The room that the text asks for at its full size; it wraps only when given a width.
glm::vec2 MeasureText(const Font& font, std::string_view text, const TextFormat& format,
                      std::optional<float> width = {});

void DrawText(DrawList& list, const Font& font, const TextLayout& layout, const TextPaint& paint, float opacity = 1);

} // namespace Engine

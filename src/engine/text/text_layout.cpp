/*
 * Breaks shaped text into lines, settles its font size and turns it into quads, link areas and
 * underlines. `LayOutText` shapes the text once in a `Typesetter`, calls `Break` at smaller and
 * smaller sizes until the `Block` fits, may even the lines out with `Balance`, and ends with
 * `Place`. Widths stay in ems until `Place`, so a new size needs new line breaks but no new
 * shaping. `MeasureText` stops after `Break`, and `DrawText` needs only the finished layout, the
 * font and the paint.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

/// A box that was sized to its text must still hold it after rounding.
constexpr float FitTolerance = 0.5f;
constexpr float ShrinkStep = 1;
constexpr float UnderlineDepth = 0.12f;
constexpr float UnderlineThickness = 0.07f;
/// Halvings of the width that balancing tries; the last is below a tenth of a unit on any screen.
constexpr int BalanceSteps = 14;
/// A finger is wider than a line of text.
constexpr float LinkPadding = 0.35f;
constexpr float Unbounded = std::numeric_limits<float>::infinity();

/// A range of glyphs, without the blanks at its end.
struct Line {
    // Both count glyphs, not characters, and `End` is one past the last.
    size_t Begin = 0;
    size_t End = 0;
    float Width = 0;
};

/// Text broken into lines. Lengths are in ems.
struct Block {
    std::vector<Line> Lines;
    glm::vec2 Size{0};
    bool SplitsWord = false;

    bool Fits(glm::vec2 room, float fontSize) const {
        const glm::vec2 excess = Size * fontSize - room;
        return Lines.empty() || (!SplitsWord && excess.x <= FitTolerance && excess.y <= FitTolerance);
    }
};

/// Shaped once, then broken at as many widths as shrinking needs.
class Typesetter {
public:
    Typesetter(const Font& font, std::string_view text, const TextFormat& format)
        : _font(font), _format(format), _text(format.Rich ? ParseRichText(text) : RichText{DecodeUtf8(text)}),
          _glyphs(font.Shape(_text.Characters)) {}

    Block Break(float width, float fontSize) const {
        // The same tolerance as in `Fits`, turned into ems: a width of 200 at size 40 allows 200.5
        // / 40 = 5.0125 ems. Without it, a box sized by `MeasureText` could wrap its own text.
        const float limit = _format.Wrap ? (width + FitTolerance) / fontSize : Unbounded;
        Block block;
        // Ends because `FindNextLine` returns more than `begin` on every path. A newline at the
        // very end adds no empty line, but two in a row leave one between them.
        for (size_t begin = 0; begin < _glyphs.size();) {
            const size_t next = FindNextLine(begin, limit, block.SplitsWord);
            block.Lines.push_back(Trim(begin, next));
            block.Size.x = std::max(block.Size.x, block.Lines.back().Width);
            begin = next;
        }
        // The first line takes one em and each further one a line height, so three lines at 1.25
        // take 3.5 ems. Empty text keeps the size zero.
        if (!block.Lines.empty())
            block.Size.y = 1 + static_cast<float>(block.Lines.size() - 1) * _format.LineHeight;
        return block;
    }

    /// The same lines at the narrowest width that needs no more of them. A block that does not fit stays as it is.
    Block Balance(Block block, glm::vec2 room, float fontSize) const {
        if (block.Lines.size() < 2 || !block.Fits(room, fontSize))
            return block;
        const size_t lines = block.Lines.size();
        // A bisection: `block` holds the lines for `wide`, while `narrow` is a width that failed,
        // or zero. In a room of 400 it tries 200, and if that needs another line or splits a word,
        // 300 comes next.
        float narrow = 0;
        float wide = room.x;
        for (int step = 0; step < BalanceSteps; ++step) {
            const float width = (narrow + wide) / 2;
            Block tried = Break(width, fontSize);
            if (tried.Lines.size() == lines && !tried.SplitsWord) {
                wide = width;
                block = std::move(tried);
            } else {
                narrow = width;
            }
        }
        return block;
    }

    TextLayout Place(const Block& block, float fontSize, const Rect& box) const {
        TextLayout layout{.CharacterCount = _text.Characters.size(),
                          .LineCount = static_cast<int>(block.Lines.size()),
                          .FontSize = fontSize,
                          .Size = block.Size * fontSize,
                          .Overflows = !block.Fits(box.Size(), fontSize)};

        // Capitals are centred in their em, which is what makes a label look centred on a button.
        const float top = box.Max.y - (box.Size().y - layout.Size.y) * ShareOfSlack(_format.VerticalAlign);
        // With capitals 0.7 ems high at size 40, the baseline lies 34 below the top of the line.
        // The capitals reach up 28 of that, which leaves 6 above them and 6 below the baseline.
        float baseline = top - fontSize * (1 + _font.CapHeight()) / 2;
        for (const Line& line : block.Lines) {
            // Each line has slack of its own: 100 spare units move a centred line by 50 and a
            // right-aligned one by 100. Slack is negative for a line that is too wide, so a
            // centred one sticks out equally on both sides.
            const float left = box.Min.x + (box.Size().x - line.Width * fontSize) * ShareOfSlack(_format.Align);
            PlaceLine(line, {left, baseline}, layout);
            baseline -= fontSize * _format.LineHeight;
        }
        return layout;
    }

private:
    /// Both kinds of alignment are listed as start, middle, end.
    static float ShareOfSlack(auto alignment) { return static_cast<float>(alignment) / 2; }

    char32_t CharacterOf(size_t glyph) const { return _text.Characters[_glyphs[glyph].Character]; }
    // Takes in tabs, newlines and other control characters. A no-break space (U+00A0) is not blank
    // here, so it neither offers a break nor gets trimmed.
    bool IsBlank(size_t glyph) const { return CharacterOf(glyph) <= U' '; }

    // Takes as many glyphs as fit and returns where the next line begins; `lastChance` is the
    // latest place to break, or `begin` while there is none. With glyphs of one em and a limit of
    // 4, "ab cd" overflows at the "d" and breaks at 3, before the "c".
    size_t FindNextLine(size_t begin, float limit, bool& splitsWord) const {
        size_t lastChance = begin;
        float width = 0;
        for (size_t i = begin; i < _glyphs.size(); ++i) {
            if (CharacterOf(i) == U'\n')
                return i + 1;
            width += _glyphs[i].Advance;
            // Blanks may hang over the limit, since `Trim` drops them. The first glyph is taken
            // however wide it is; otherwise `Break` would not move on.
            if (width > limit && i > begin && !IsBlank(i)) {
                splitsWord |= lastChance == begin;
                return lastChance == begin ? i : lastChance;
            }
            // A line may break after the hyphen of "well-known", but a hyphen that follows a
            // blank, as in " -5", stays with its number.
            if (IsBlank(i) || (CharacterOf(i) == U'-' && i > begin && !IsBlank(i - 1)))
                lastChance = i + 1;
        }
        return _glyphs.size();
    }

    // Blanks at the end would push centred and right-aligned lines to the left. A line of nothing
    // but blanks becomes empty with width 0, yet still counts towards the height.
    Line Trim(size_t begin, size_t end) const {
        while (end > begin && IsBlank(end - 1))
            --end;
        Line line{begin, end};
        for (size_t i = begin; i < end; ++i)
            line.Width += _glyphs[i].Advance;
        return line;
    }

    void PlaceLine(const Line& line, glm::vec2 pen, TextLayout& layout) const {
        for (size_t i = line.Begin; i < line.End;) {
            const RichText::Run& run = _text.RunAt(_glyphs[i].Character);
            const glm::vec2 start = pen;
            // Runs are told apart by address, so `RunAt` has to return the same object for every
            // character of a run.
            for (; i < line.End && &_text.RunAt(_glyphs[i].Character) == &run; ++i) {
                if (!IsBlank(i))
                    PlaceGlyph(_glyphs[i], run, pen, layout);
                pen.x += _glyphs[i].Advance * layout.FontSize;
            }
            // Called once per run and line, so a link that wraps yields several areas with the
            // same id. Blanks inside the line are covered, because they move the pen too.
            Decorate(run, start, pen, layout);
        }
    }

    void PlaceGlyph(const ShapedGlyph& glyph, const RichText::Run& run, glm::vec2 pen, TextLayout& layout) const {
        const Rect bounds = _font.GlyphBounds(glyph.Id);
        // A glyph without width has nothing to draw; `PlaceLine` still advances the pen for it.
        if (bounds.Size().x == 0)
            return;
        const Rect quad{pen + (bounds.Min + glyph.Offset) * layout.FontSize,
                        pen + (bounds.Max + glyph.Offset) * layout.FontSize};
        layout.Glyphs.push_back({glyph.Id, glyph.Character, CornersOf(quad), run.Face});
    }

    // `start` and `end` lie on the same baseline, and `band` takes its heights in ems from there.
    // At size 40 an underline reaches from 7.6 to 4.8 units below the baseline.
    void Decorate(const RichText::Run& run, glm::vec2 start, glm::vec2 end, TextLayout& layout) const {
        const auto band = [&](float bottom, float top) {
            return Rect{start + glm::vec2(0, bottom * layout.FontSize), end + glm::vec2(0, top * layout.FontSize)};
        };
        if (run.Link)
            layout.Links.push_back({*run.Link, band(-LinkPadding, _font.CapHeight() + LinkPadding)});
        if (run.Underlined)
            layout.Underlines.push_back({band(-UnderlineDepth - UnderlineThickness, -UnderlineDepth), run.Face});
    }

    // The font and the format are only referred to, so they must outlive the typesetter.
    const Font& _font;
    const TextFormat& _format;
    // Must stay declared before `_glyphs`, which is shaped from it during construction.
    RichText _text;
    std::vector<ShapedGlyph> _glyphs;
};

} // namespace

std::optional<std::string> TextLayout::LinkAt(glm::vec2 point) const {
    // Padded areas of neighbouring lines can overlap: with capitals of 0.7 ems an area is 1.4 ems
    // high, more than a line height of 1.25. The upper line wins there, since it was placed first.
    const auto link = std::ranges::find_if(Links, [&](const PlacedLink& each) { return each.Area.Contains(point); });
    return link == Links.end() ? std::nullopt : std::optional(link->Id);
}

TextLayout LayOutText(const Font& font, std::string_view text, const TextFormat& format, const Rect& box) {
    const Typesetter typesetter(font, text, format);
    // Without a `MinSize` this is at least the full size, so the loop below does not run. The
    // floor of one step keeps a `MinSize` of zero from leading to a division by zero in `Break`.
    const float smallest = std::max(format.MinSize.value_or(format.Size), ShrinkStep);
    float fontSize = format.Size;
    Block block = typesetter.Break(box.Size().x, fontSize);
    while (fontSize > smallest && !block.Fits(box.Size(), fontSize)) {
        // From 40 with a `MinSize` of 30.5 the sizes run 39, 38 and so on to 31, then 30.5, so the
        // smallest size itself is tried as well.
        fontSize = std::max(fontSize - ShrinkStep, smallest);
        block = typesetter.Break(box.Size().x, fontSize);
    }
    if (format.Balance && format.Wrap)
        block = typesetter.Balance(std::move(block), box.Size(), fontSize);
    return typesetter.Place(block, fontSize, box);
}

glm::vec2 MeasureText(const Font& font, std::string_view text, const TextFormat& format, std::optional<float> width) {
    // An unbounded width leaves only the newlines to break at.
    return Typesetter(font, text, format).Break(width.value_or(Unbounded), format.Size).Size * format.Size;
}

void DrawText(DrawList& list, const Font& font, const TextLayout& layout, const TextPaint& paint, float opacity) {
    const auto faded = [&](Color color) { return color.WithAlpha(color.A * opacity); };
    const float slope = 0.5f / (Font::FieldReach * layout.FontSize);
    // The glyph's edge lies at 0.5, and a lower threshold moves it outwards. The font size cancels
    // out: if the field reached 0.2 ems, an outline of 0.1 ems would give 0.5 - 0.25 = 0.25 at any
    // size.
    const auto widenedBy = [&](float ems) { return Contour{0.5f - ems * layout.FontSize * slope, slope}; };
    // A light face looks thin inside a dark outline, so it takes a little of the outline's width.
    constexpr float FaceShare = 0.16f;
    const Contour face = widenedBy(paint.OutlineWidth * FaceShare);
    const Contour outline = widenedBy(paint.OutlineWidth);

    // Layer by layer, so that no outline covers the face of its neighbour.
    const auto drawLayer = [&](Contour contour, float drop, auto colorOf) {
        for (const PlacedGlyph& glyph : layout.Glyphs) {
            // Moves a copy, so the shadow's drop does not carry over to the layers above it.
            Corners corners = glyph.Quad;
            for (glm::vec2& corner : corners)
                corner.y -= drop * layout.FontSize;
            list.AddContour(font.GlyphPicture(glyph.Id), corners, faded(colorOf(glyph)), contour);
        }
    };
    // Uses the contour of the outline, so the shadow is as wide as the outlined glyph. Colour tags
    // do not affect it.
    if (paint.ShadowDrop != 0)
        drawLayer(outline, paint.ShadowDrop, [&](const PlacedGlyph&) { return paint.Shadow; });
    if (paint.OutlineWidth > 0) {
        // An outline in the colour of the face only adds weight, so it follows the colour tags.
        const bool addsWeight = paint.Outline == paint.Face;
        drawLayer(outline, 0, [&](const PlacedGlyph& glyph) {
            return addsWeight ? glyph.Face.value_or(paint.Face) : paint.Outline;
        });
    }
    drawLayer(face, 0, [&](const PlacedGlyph& glyph) { return glyph.Face.value_or(paint.Face); });

    for (const PlacedUnderline& underline : layout.Underlines)
        list.AddRect(underline.Stroke, {faded(underline.Face.value_or(paint.Face))});
}

} // namespace Engine

/*
 * Checks how text is wrapped, balanced, shrunk, hit-tested and parsed for tags, and how UTF-8 is
 * decoded and encoded. Layout tests take their room from the measured width of a chosen phrase
 * instead of a fixed number, so expectations follow the font's real metrics. Measuring and layout
 * must therefore agree on the font and size. The UTF-8 test needs no world or font.
 */
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "support/game_test.h"

namespace Engine {
namespace {

class TextLayoutTest : public Corvantis::Tessary::GameTest {
protected:
    TextLayout LayOut(std::string_view text, Vec2 room, const TextFormat& format = {}) const {
        return LayOutText(_font, text, format, {{0, 0}, room});
    }
    // Measures with the default format, so the result suits a layout only at that same size.
    float WidthOf(std::string_view text) const { return MeasureText(_font, text, {}).x; }

    // The base class is constructed first, so the world already exists when this initializer asks
    // it for a label.
    const Font& _font = GetWorld().Root().AddChild().Add<Label>().GetFont();
};

TEST_F(TextLayoutTest, BreaksLinesWhereAReaderWould) {
    const struct {
        const char* Text;
        const char* WidestLine;
        int Lines;
        bool Overflows;
    } cases[] = {
        {"one two three", "one two three", 1, false},
        {"one two three", "one two", 2, false},
        {"one two   ", "one two", 1, false},
        {"one\n\ntwo<br>six", "one two", 4, false},
        {"mush-room", "mush-", 2, false},
        {"Солнечная поляна", "Солнечная", 2, false},
        {"mushroom", "mushro", 2, true},
        {"", "", 0, false},
    };
    for (const auto& each : cases) {
        // Room exactly as wide as the widest line must still hold it; the height of 1000 leaves
        // width as the only limit.
        const TextLayout layout = LayOut(each.Text, {WidthOf(each.WidestLine), 1000});
        EXPECT_EQ(layout.LineCount, each.Lines) << each.Text;
        EXPECT_EQ(layout.Overflows, each.Overflows) << each.Text;
    }
}

TEST_F(TextLayoutTest, BalancingEvensTheLinesWithoutAddingOne) {
    const TextFormat balanced{.Balance = true};
    const float width = WidthOf("one two three four");
    EXPECT_EQ(LayOut("one two three four five", {width, 1000}).Size.x, width);

    const TextLayout even = LayOut("one two three four five", {width, 1000}, balanced);
    // Greedy filling leaves "five" alone on line two; balancing moves "four" down to join it.
    EXPECT_EQ(even.LineCount, 2);
    EXPECT_NEAR(even.Size.x, std::max(WidthOf("one two three"), WidthOf("four five")), 0.5);

    EXPECT_EQ(LayOut("one two", {width, 1000}, balanced).Size.x, WidthOf("one two"));
    const TextLayout broken = LayOut("mushroom", {WidthOf("mushro"), 1000}, balanced);
    EXPECT_EQ(broken.LineCount, 2);
    EXPECT_TRUE(broken.Overflows);
}

TEST_F(TextLayoutTest, ShrinksOnlyAsFarAsItMustAndMay) {
    const TextFormat format{.Size = 40, .MinSize = 20, .Wrap = false};
    const float width = WidthOf("Continue");
    EXPECT_EQ(LayOut("Continue", {width, 100}, format).FontSize, 40);
    // Three quarters of the width needs 40 * 0.75 = 30, still above the minimum of 20.
    EXPECT_EQ(LayOut("Continue", {width * 0.75f, 100}, format).FontSize, 30);
    // Here height is the limit: one line is as tall as its font size.
    EXPECT_EQ(LayOut("Continue", {width, 25}, format).FontSize, 25);

    const TextLayout cramped = LayOut("Continue", {width / 4, 100}, format);
    EXPECT_EQ(cramped.FontSize, 20);
    EXPECT_TRUE(cramped.Overflows);
}

TEST_F(TextLayoutTest, FindsALinkOnEveryLineThatItCovers) {
    const TextFormat topLeft{.Align = TextAlign::Left, .VerticalAlign = TextVerticalAlign::Top};
    const float width = WidthOf("Read the Terms");
    const TextLayout layout = LayOut(R"(Read the <link="TERMS"><u>Terms of Use</u></link> now)", {width, 200}, topLeft);

    // Y grows upward from the bottom, so with 40-unit lines the first spans 160 to 200 and the
    // second 120 to 160.
    EXPECT_EQ(layout.LinkAt({10, 180}), std::nullopt);
    EXPECT_EQ(layout.LinkAt({width - 10, 180}), "TERMS");
    EXPECT_EQ(layout.LinkAt({10, 130}), "TERMS");
    // This x falls inside "now", just past the link's end.
    EXPECT_EQ(layout.LinkAt({WidthOf("of Use no"), 130}), std::nullopt);
    EXPECT_EQ(layout.Underlines.size(), 2u);
}

TEST_F(TextLayoutTest, ShowsWhatIsNoTagAsItStands) {
    const TextLayout colored = LayOut("a<color=#FF0000>b</color>c", {1000, 100});
    ASSERT_EQ(colored.Glyphs.size(), 3u);
    EXPECT_EQ(colored.Glyphs[1].Face, Color::FromRgb(0xFF0000));
    EXPECT_EQ(colored.Glyphs[2].Face, std::nullopt);

    for (const std::string text : {"1<2", "<3>", "<color=#FF00GG>", "<color=>", "<"})
        EXPECT_EQ(LayOut(text, {1000, 100}).CharacterCount, text.size()) << text;
    EXPECT_EQ(LayOut("<u>", {1000, 100}, {.Rich = false}).CharacterCount, 3u);
}

TEST(Utf8Test, RoundTripsAndSurvivesDamage) {
    const std::string text = "aЖ€🦔";
    EXPECT_EQ(DecodeUtf8(text), U"aЖ€🦔");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    // Each undecodable byte yields one U+FFFD, and the "z" after the cut-off lead byte survives.
    EXPECT_EQ(DecodeUtf8("\xD0z\x80\xE2\x82"), U"\uFFFDz\uFFFD\uFFFD\uFFFD");
}

} // namespace
} // namespace Engine

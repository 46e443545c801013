// The parsers of the basic types of attribute.
#include "engine/scene/parse.h"

#include "engine/scene/theme.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <charconv>

namespace Engine {
namespace {

// Turns the text of an attribute into a typed value, or throws through ThrowExpected. Split cuts
// text into trimmed views and Number converts one of them strictly; the overloads for vectors and
// insets pick their layout by how many numbers they get. A colour takes a detour through the
// theme, and an alignment containing digits is read as a Vec2.
constexpr std::string_view Blanks = " \t\r\n";

template <class T>
T Number(std::string_view text, auto... base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    // The whole word must be consumed: "12px", an empty word, a leading "+" and a value out of
    // range are refused.
    if (error != std::errc{} || end != text.data() + text.size())
        ThrowExpected("a number", text);
    return value;
}

std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    for (std::string_view word : Split(text))
        numbers.push_back(Number<float>(word));
    return numbers;
}

Color HexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        ThrowExpected("#RRGGBB, #RRGGBBAA or a colour of the theme", text);
    // The last two digits are the alpha: "80" is 128, and 128 / 255 is about 0.5.
    const float alpha = text.size() == 9 ? float(Number<unsigned>(text.substr(7), 16)) / 255 : 1;
    return Color::FromRgb(Number<unsigned>(text.substr(1, 6), 16), alpha);
}

} // namespace

// The pieces are views into `text`, so its characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find_first_of(separators));
        // The last piece has no separator behind it, and removing more than is left would be
        // undefined.
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
        if (const auto first = piece.find_first_not_of(Blanks); first != std::string_view::npos)
            pieces.push_back(piece.substr(first, piece.find_last_not_of(Blanks) + 1 - first));
    }
    return pieces;
}

void ThrowExpected(std::string_view what, std::string_view text) {
    throw std::invalid_argument(fmt::format("expected {}, not \"{}\"", what, text));
}

void Parse(std::string_view text, World&, bool& value) {
    if (text != "true" && text != "false")
        ThrowExpected("true or false", text);
    value = text == "true";
}

void Parse(std::string_view text, World&, int& value) {
    value = Number<int>(text);
}

void Parse(std::string_view text, World&, float& value) {
    value = Number<float>(text);
}

void Parse(std::string_view text, World&, double& value) {
    value = Number<double>(text);
}

void Parse(std::string_view text, World&, std::string& value) {
    value = text;
}

void Parse(std::string_view text, World&, Vec2& value) {
    const auto numbers = Numbers(text);
    if (numbers.empty() || numbers.size() > 2)
        ThrowExpected("one or two numbers", text);
    value = {numbers.front(), numbers.back()};
}

void Parse(std::string_view text, World&, Vec3& value) {
    switch (const auto numbers = Numbers(text); numbers.size()) {
    case 1: value = Vec3{numbers[0]}; break;
    case 2: value = {numbers[0], numbers[1], 0}; break;
    case 3: value = {numbers[0], numbers[1], numbers[2]}; break;
    default: ThrowExpected("one to three numbers", text);
    }
}

void Parse(std::string_view text, World&, Insets& value) {
    switch (const auto numbers = Numbers(text); numbers.size()) {
    case 1:
    // One number is both front and back, so "8" gives 8 on all sides, while "8 4" gives left and
    // right 8, top and bottom 4.
    case 2: value = {numbers.front(), numbers.back(), numbers.front(), numbers.back()}; break;
    case 4: value = {numbers[0], numbers[1], numbers[2], numbers[3]}; break;
    default: ThrowExpected("one, two or four numbers", text);
    }
}

void Parse(std::string_view text, World& world, Color& value) {
    const auto words = Split(text);
    if (words.empty() || words.size() > 2)
        ThrowExpected("a colour and at most an alpha", text);
    const std::string_view resolved = world.Get<Theme>().Resolve("Color", words[0]);
    // An unchanged word is taken as a hex code; otherwise the theme's text is parsed in turn, so
    // it may carry an alpha of its own.
    if (resolved == words[0])
        value = HexColor(resolved);
    else
        Parse(resolved, world, value);
    // Comes last, so it replaces an alpha from the hex code or the theme.
    if (words.size() == 2)
        value.A = Number<float>(words[1]);
}

void Parse(std::string_view text, World& world, Alignment& value) {
    if (text.find_first_of("0123456789") != std::string_view::npos)
        return Parse(text, world, value.Fraction);
    // `value` may come in holding a default, as a pivot holds the anchor, so both axes are centred
    // first: "top" gives (0.5, 1) and "bottom-left" (0, 0). Empty text also means the centre.
    value = {};
    for (std::string_view word : Split(text, "-")) {
        if (word == "left" || word == "right")
            value.Fraction.x = word == "right";
        else if (word == "bottom" || word == "top")
            value.Fraction.y = word == "top";
        else if (word != "center")
            ThrowExpected("center, top, bottom-left or the like", text);
    }
}

} // namespace Engine

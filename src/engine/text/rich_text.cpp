/*
 * Splits marked-up text into plain characters and a list of runs that say how they look from a
 * given index on. Each tag that is understood adds a run, copied from the last one with one
 * property changed; anything else stays in the text as written.
 */
#include "engine/text/rich_text.h"

#include "engine/text/utf8.h"

#include <algorithm>
#include <charconv>

namespace Engine {
namespace {

std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view prefix) {
    if (!tag.starts_with(prefix))
        return {};
    tag.remove_prefix(prefix.size());
    const bool quoted = tag.size() >= 2 && tag.front() == '"' && tag.back() == '"';
    return quoted ? tag.substr(1, tag.size() - 2) : tag;
}

std::optional<Color> ColorOf(std::string_view hex) {
    std::uint32_t rgb = 0;
    const char* end = hex.data() + hex.size();
    // All six digits must be used up, so "#12345G" is no colour.
    if (hex.size() != std::size("#RRGGBB") - 1 || hex.front() != '#' ||
        std::from_chars(hex.data() + 1, end, rgb, 16).ptr != end)
        return {};
    return Color::FromRgb(rgb);
}

/// False when `tag` is none of ours.
bool ApplyTag(std::string_view tag, RichText& text) {
    if (tag == "br") {
        text.Characters += U'\n';
        return true;
    }

    // Needs a run to be there already, as it copies the last.
    RichText::Run run = text.Runs.back();
    run.Start = text.Characters.size();
    if (tag == "u" || tag == "/u")
        run.Underlined = tag == "u";
    else if (tag == "/color")
        run.Face.reset();
    else if (tag == "/link")
        run.Link.reset();
    else if (const auto id = ValueOf(tag, "link="))
        run.Link = *id;
    else if (const auto color = ColorOf(ValueOf(tag, "color=").value_or("")))
        run.Face = color;
    else
        return false;

    text.Runs.push_back(std::move(run));
    return true;
}

} // namespace

const RichText::Run& RichText::RunAt(size_t character) const {
    // Of several runs with the same start the last one counts: with starts 0, 3 and 3, character 3
    // gets the third.
    return *std::prev(std::ranges::upper_bound(Runs, character, {}, &Run::Start));
}

RichText ParseRichText(std::string_view text) {
    RichText result;
    while (!text.empty()) {
        const size_t close = text.front() == '<' ? text.find('>') : text.npos;
        if (close != text.npos && ApplyTag(text.substr(1, close - 1), result)) {
            text.remove_prefix(close + 1);
            continue;
        }
        // Searching from 1 takes an unknown tag's own "<" along as text, so each round moves
        // forward.
        const std::string_view plain = text.substr(0, text.find('<', 1));
        result.Characters += DecodeUtf8(plain);
        text.remove_prefix(plain.size());
    }
    return result;
}

} // namespace Engine

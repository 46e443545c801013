// The tags that a text may hold: <color=#RRGGBB>, <u> and <link=ID>, each with its closing tag, and <br>.
// A value may stand in double quotes. Anything else in angle brackets is ordinary text.
#pragma once

#include "engine/math/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RichText {
    /// What holds from one character up to the start of the next run.
    struct Run {
        size_t Start = 0;
        std::optional<Color> Face;
        std::optional<std::string> Link;
        bool Underlined = false;
    };

    std::u32string Characters;
    std::vector<Run> Runs{Run{}};

    const Run& RunAt(size_t character) const;
};

RichText ParseRichText(std::string_view text);

} // namespace Engine

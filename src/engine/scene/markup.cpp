// Parses XML and counts its lines.
#include "engine/scene/markup.h"

#include "engine/scene/templates.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

// Parses the text once and keeps its own copy, from which offsets are later turned into line
// numbers for messages.
Markup::Markup(std::string key, std::string text) : _key(std::move(key)), _text(std::move(text)) {
    if (const pugi::xml_parse_result result = _document.load_buffer(_text.data(), _text.size()); !result)
        throw TemplateError(fmt::format("{}: {}", Where(result.offset), result.description()));
}

std::string Markup::Where(std::ptrdiff_t offset) const {
    const auto before = std::string_view(_text).substr(0, std::size_t(offset));
    return fmt::format("{}.xml:{}", _key, std::ranges::count(before, '\n') + 1);
}

} // namespace Engine

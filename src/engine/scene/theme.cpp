// Reads the theme.
#include "engine/scene/theme.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/markup.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// Turns theme markup into a map from element name to entry name to attribute list, which lookups
// then read. Inheritance is flattened while parsing: a base's attributes are copied into the new
// entry, so lookups follow no chain and replacing a base later leaves its heirs as they were.
constexpr const char* ThemeKey = "theme";

} // namespace

Theme::Theme(World& world) {
    if (const auto* assets = world.Find<AssetStore>(); assets && assets->Contains(AssetKind::Markup, ThemeKey))
        AddText(assets->LoadMarkup(ThemeKey));
}

void Theme::AddText(std::string_view xml) {
    const Markup markup(ThemeKey, std::string(xml));
    for (pugi::xml_node element : markup.Root()) {
        Attributes attributes;
        // A base beginning with '#' is not looked up. An entry may name its own earlier version as
        // base, since that is copied before being replaced.
        if (const pugi::xml_attribute base = element.attribute("base"); base && *base.value() != '#') {
            const Attributes* inherited = Find(element.name(), base.value());
            if (!inherited)
                throw TemplateError(markup.Where(element) + ": the base must be an entry above this one");
            attributes = *inherited;
        }
        // Own attributes go after inherited ones without removing duplicates: a base's value="1"
        // and an own value="2" are both kept, in that order.
        for (pugi::xml_attribute attribute : element.attributes())
            if (const std::string name = attribute.name(); name != "name" && name != "base")
                attributes.emplace_back(name, attribute.value());
        _entries[element.name()][element.attribute("name").value()] = std::move(attributes);
    }
}

const Theme::Attributes* Theme::Find(std::string_view kind, std::string_view name) const {
    const auto entries = _entries.find(kind);
    if (entries == _entries.end())
        return nullptr;
    const auto entry = entries->second.find(name);
    return entry == entries->second.end() ? nullptr : &entry->second;
}

std::string_view Theme::Resolve(std::string_view kind, std::string_view text) const {
    // The loop doesn't stop at a match, so the last "value" wins and an entry's own overrides its
    // base's. The view returned points into the entry or the caller's text.
    if (const Attributes* attributes = Find(kind, text))
        for (const auto& [name, value] : *attributes)
            if (name == "value")
                text = value;
    return text;
}

} // namespace Engine

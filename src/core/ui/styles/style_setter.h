// One of several looks, chosen by a text id. `docs/content.md` lists the kinds of style.
#pragma once

#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// Written "id: value, id: value", or as the name of a `<Styles>` entry of the theme.
template <class T>
struct StyleTable {
    std::vector<std::pair<std::string, T>> Entries;

    /// The first value of that id, or null.
    const T* Find(std::string_view id) const {
        for (const auto& [each, value] : Entries)
            if (each == id)
                return &value;
        return nullptr;
    }
};

std::vector<std::pair<std::string_view, std::string_view>> SplitStyles(std::string_view text, Engine::World& world);

template <class T>
void Parse(std::string_view text, Engine::World& world, StyleTable<T>& table) {
    using Engine::Parse;
    table.Entries.clear();
    for (const auto& [id, value] : SplitStyles(text, world)) {
        T& entry = table.Entries.emplace_back(id, T{}).second;
        if (!value.empty())
            Parse(value, world, entry);
    }
}

class BaseStyle : public Engine::Component {
public:
    virtual void SetStyle(std::string_view id) = 0;
};

/// Gives an id to every style on its node and below it. An id listed in `configs` goes only to the nodes that are
/// named there, each with an id of its own: `configs="Error: ribbon=Red title=Dark"`.
class StyleSetter final : public Engine::Component {
public:
    void SetStyle(std::string_view id);

private:
    void OnCreated() override;
    void SetNamedStyle(std::string_view assignment);

    Engine::Param<StyleTable<std::vector<std::string>>> _configs{this, "configs"};
    std::vector<Engine::Handle<BaseStyle>> _styles;
};

} // namespace Corvantis::Tessary

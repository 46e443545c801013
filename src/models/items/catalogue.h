// The entries of one catalogue file, by id and by tag.
#pragma once

#include "core/assets/item.h"

#include <map>

namespace Corvantis::Tessary {

class Catalogue {
public:
    Catalogue() = default;
    /// Throws when the text is not a catalogue or names an id twice.
    explicit Catalogue(std::string_view json);

    /// Null for an unknown id.
    const Item* Find(const std::string& id) const;
    /// Throws for an unknown id.
    const Item& Get(const std::string& id) const;
    std::vector<const Item*> WithTag(const std::string& tag) const;
    const std::vector<Item>& All() const { return _items; }

private:
    std::vector<Item> _items;
    std::map<std::string, size_t> _indexById;
};

} // namespace Corvantis::Tessary

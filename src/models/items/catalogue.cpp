/*
 * Reads the catalogue text into raw entries, then completes the item in each and files it by id.
 * The raw step is there because textures and colour are plain text in the file. The index holds
 * positions in the item list, and the pointers handed out lead into that list, so they last only
 * as long as the catalogue keeps it.
 */
#include "models/items/catalogue.h"

#include "engine/assets/toy_colors.h"
#include "engine/json/json.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

struct RawItemData {
    Item Entry;
    /// Names, separated by commas.
    std::string Texture;
    std::string Color;

    void Keys(auto& key) {
        key("id", Entry.Id);
        key("bundle", Entry.Bundle);
        key("viewName", Entry.ViewName);
        key("texture", Texture);
        key("fbx", Entry.FbxId);
        key("tags", Entry.Tags);
        key("color", Color);
    }
};

struct RawItemsData {
    std::vector<RawItemData> ItemsData;

    void Keys(auto& key) { key("itemsData", ItemsData); }
};

std::string Trimmed(std::string text) {
    constexpr char WhiteSpace[] = " \t\r\n";
    // For a blank text the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(WhiteSpace) + 1);
    return text.erase(0, text.find_first_not_of(WhiteSpace));
}

std::vector<std::string> TextureIds(const RawItemData& raw) {
    // Without a texture the item's id serves as the name. "red, blue" gives "red" and "blue".
    if (raw.Texture.empty())
        return {raw.Entry.Id};
    std::vector<std::string> ids;
    for (const auto name : std::views::split(raw.Texture, ','))
        ids.push_back(Trimmed({name.begin(), name.end()}));
    return ids;
}

} // namespace

Catalogue::Catalogue(std::string_view json) {
    auto file = Engine::ReadJson<RawItemsData>(json);
    for (RawItemData& raw : file.ItemsData) {
        // The size before the push is the position that this entry will take.
        if (!_indexById.emplace(raw.Entry.Id, _items.size()).second)
            throw std::runtime_error("The catalogue names an item twice: " + raw.Entry.Id);
        raw.Entry.TextureIds = TextureIds(raw);
        // A colour that cannot be parsed becomes 0 and does not fail the load.
        raw.Entry.Color = Engine::ParseRgb(raw.Color).value_or(0);
        _items.push_back(std::move(raw.Entry));
    }
}

const Item* Catalogue::Find(const std::string& id) const {
    const auto entry = _indexById.find(id);
    return entry == _indexById.end() ? nullptr : &_items[entry->second];
}

const Item& Catalogue::Get(const std::string& id) const {
    const Item* item = Find(id);
    if (!item)
        throw std::out_of_range("The catalogue has no item " + id);
    return *item;
}

std::vector<const Item*> Catalogue::WithTag(const std::string& tag) const {
    std::vector<const Item*> items;
    for (const Item& item : _items) {
        if (std::ranges::count(item.Tags, tag) > 0)
            items.push_back(&item);
    }
    return items;
}

} // namespace Corvantis::Tessary

// What items there are: the models in the items folder, and their recolourings.
#pragma once

#include "bake/pipeline/source.h"

namespace Bake {

/// The bundle of the items that boosts and events put on the field.
constexpr std::string_view SpecialBundle = "Special";
/// Every ordinary model carries this tag and that of its theme. A recolouring carries neither, so that a pattern never
/// puts two look-alikes into one heap.
constexpr std::string_view AnyModelTag = "toy";

struct CatalogItem {
    std::string id;
    /// The `<item>` itself, or the `<variant>` that recolours it.
    Element element;
    std::vector<std::string> tags;
    /// What a player knows it by in a heap, as 0xrrggbb: the colour that covers most of its icon.
    std::uint32_t color = 0;
};

struct CatalogModel {
    std::string name;
    /// The folder of its file.
    std::string bundle;
    /// The bundle in lower case.
    std::string theme;
    /// The first has the model's own name and colours.
    std::vector<CatalogItem> items;

    bool IsSpecial() const { return bundle == SpecialBundle; }
    const Element& Root() const { return items.front().element; }
};

std::vector<CatalogModel> ReadCatalog(const std::filesystem::path& content);

} // namespace Bake

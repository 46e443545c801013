// Reads the heads of the item files, without building any model.
#include "bake/items/catalog.h"

#include "engine/assets/toy_colors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace Bake {
namespace {

// Builds the list of models and their recolourings from the item files. ReadEntry makes one model
// from one file, with the model itself as first item and its variants after it, and every colour
// passes through here to become a number. ReadCatalog then checks ids across all models.
std::uint32_t ReadColor(const Element& element, std::string_view text) {
    const auto rgb = Engine::ParseRgb(text);
    if (!rgb)
        element.Fail(fmt::format("\"{}\" is no colour of the form #rrggbb", text));
    return *rgb;
}

/// A recolouring keeps the model's main colour unless it swaps that colour or names its own.
std::uint32_t VariantColor(const Element& variant, std::uint32_t modelColor) {
    if (variant.Has("color"))
        return ReadColor(variant, variant.Text("color"));
    const std::vector<std::string> swap = Words(variant.Text("swap"));
    // The words are pairs of old and new colour, compared as numbers. With "#ff0000 #0000ff", a
    // model of 0xff0000 gives 0x0000ff. A last word without a partner is not looked at.
    for (std::size_t pair = 0; pair + 1 < swap.size(); pair += 2) {
        if (ReadColor(variant, swap[pair]) == modelColor)
            return ReadColor(variant, swap[pair + 1]);
    }
    return modelColor;
}

CatalogModel ReadEntry(const Source& source) {
    const Element root = Element::Parse(source);
    root.AllowOnly("color size view viewName triangles");

    // For items/Food/cake.xml the name is cake, the bundle Food and the theme food.
    CatalogModel model{source.path.stem(), source.path.parent_path().filename(), {}, {}};
    std::ranges::transform(model.bundle, std::back_inserter(model.theme),
                           [](unsigned char letter) { return std::tolower(letter); });
    // Most toys are mostly the colour of their first part.
    const std::vector<Element> parts = root.Children("part");
    const std::string firstColor = parts.empty() ? "" : parts.front().Text("color", "");
    const std::uint32_t color = ReadColor(root, root.Text("color", firstColor));
    // This has to come before the variants, because CatalogModel::Root reads the first item.
    model.items.push_back({model.name, root, {}, color});
    if (!model.IsSpecial())
        model.items.front().tags = {model.theme, std::string(AnyModelTag)};

    for (const Element& variant : root.Children("variant")) {
        variant.AllowOnly("id swap color");
        // The empty tags are what keeps a recolouring out of patterns that pick by tag.
        model.items.push_back({variant.Text("id"), variant, {}, VariantColor(variant, color)});
    }
    return model;
}

} // namespace

std::vector<CatalogModel> ReadCatalog(const std::filesystem::path& content) {
    std::vector<CatalogModel> models;
    std::set<std::string> ids;
    for (const Source& source : ReadSources(content / "items", {".xml"})) {
        for (const CatalogItem& item : models.emplace_back(ReadEntry(source)).items) {
            // A variant's id may clash with a model's name as well as with another variant, even
            // in a different file.
            if (!ids.insert(item.id).second)
                item.element.Fail("another item has the id " + item.id);
        }
    }
    return models;
}

} // namespace Bake

// Reads the heads of the item files, without building any model.
#include "bake/items/catalog.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Bake {
namespace {

CatalogModel ReadEntry(const Source& source) {
    const Element root = Element::Parse(source);
    root.AllowOnly("size view viewName triangles");

    CatalogModel model{source.path.stem(), source.path.parent_path().filename(), {}, {}};
    std::ranges::transform(model.bundle, std::back_inserter(model.theme),
                           [](unsigned char letter) { return std::tolower(letter); });
    model.items.push_back({model.name, root, {}});
    if (!model.IsSpecial())
        model.items.front().tags = {model.theme, std::string(AnyModelTag)};

    for (const Element& variant : root.Children("variant")) {
        variant.AllowOnly("id swap");
        model.items.push_back({variant.Text("id"), variant, {}});
    }
    return model;
}

} // namespace

std::vector<CatalogModel> ReadCatalog(const std::filesystem::path& content) {
    std::vector<CatalogModel> models;
    std::set<std::string> ids;
    for (const Source& source : ReadSources(content / "items", {".xml"})) {
        for (const CatalogItem& item : models.emplace_back(ReadEntry(source)).items) {
            if (!ids.insert(item.id).second)
                item.element.Fail("another item has the id " + item.id);
        }
    }
    return models;
}

} // namespace Bake

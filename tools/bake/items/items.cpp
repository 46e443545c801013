// Bakes each model into its meshes, each of its items into a palette and an icon, and lists them all in catalogues.
#include "bake/items/catalog.h"
#include "bake/items/icon.h"
#include "bake/items/meshing.h"
#include "bake/recipes.h"
#include "bake/texts/json_source.h"

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

namespace Bake {
namespace {

// PlanItems reads the catalogue once, puts both listings into a ready job and adds one deferred
// job for each model. When that job runs, BakeModel reads the model a single time and derives the
// prefab, the outline and each item's texture and preview from it. One pose serves both the prefab
// and the previews. File names here and the "texture" and "fbx" entries of CatalogText come from
// the same ids and names, so they have to change together.
constexpr std::string_view Revision = "items 12";
// This finer mesh is used only to draw previews and is never written out.
constexpr int IconTriangles = 5000;
constexpr int OutlineTriangles = 150;
/// Enough to cast a shadow into a coarse, blurred map.
constexpr int ShadowTriangles = 48;
/// What an item may fill of a stash slot, in world units.
constexpr float SlotSide = 3.9f;

std::string FolderOf(const CatalogModel& model) {
    return model.IsSpecial() ? "SpecialItems/" : "Items/" + model.bundle + "/";
}

Engine::Mesh WithCoarser(Engine::Mesh mesh, Engine::Mesh coarser) {
    mesh.coarser = std::make_shared<const Engine::Mesh>(std::move(coarser));
    return mesh;
}

Engine::ItemPrefab MakePrefab(Engine::Mesh mesh, glm::quat pose) {
    // The framing has to be taken before the mesh is moved into the prefab. A posed mesh 2 units
    // across gets the scale 3.9 / 2 = 1.95, and a centre at x = 0.4 then needs the offset -0.78.
    const Framing framing = FrameMesh(mesh, pose);
    const float stashScale = SlotSide / framing.side;
    return {.mesh = std::make_shared<const Engine::Mesh>(std::move(mesh)),
            .stashPosition = glm::vec3(-framing.centre * stashScale, 0),
            .stashRotation = pose,
            .stashScale = stashScale};
}

BakedFiles BakeModel(const CatalogModel& entry) {
    const Element& root = entry.Root();
    const Model model = ReadModel(root);
    const glm::quat pose = ReadPose(root);
    const Engine::Mesh fine = ShadedMesh(model, IconTriangles);
    const Engine::ItemPrefab prefab = MakePrefab(FieldMesh(model, root), pose);
    const Engine::Mesh outline = WithCoarser(OutlineMesh(model, OutlineTriangles), OutlineMesh(model, ShadowTriangles));

    const std::string folder = FolderOf(entry);
    BakedFiles files{{folder + "Prefabs/" + entry.name + ".prefab", EncodePrefab(prefab)},
                     {folder + "FBX_low/" + entry.name + ".mesh", EncodeMesh(outline)}};
    if (entry.IsSpecial())
        files.push_back({folder + "FBX/" + entry.name + ".mesh", EncodeMesh(*prefab.mesh)});

    for (const CatalogItem& item : entry.items) {
        // The item that shares the model's name keeps the colours as modelled; the others swap
        // theirs. Only the palette differs, so `fine` serves every preview.
        const Palette palette = item.id == entry.name ? model.palette : model.palette.Recolored(item.element);
        files.push_back({folder + "Textures/" + item.id + ".png", palette.ToPng()});
        files.push_back({folder + "Previews/" + item.id + ".png", DrawIcon(fine, pose, palette)});
    }
    return files;
}

std::string CatalogText(const std::vector<CatalogModel>& models, bool isSpecial) {
    Json entries = Json::array();
    for (const CatalogModel& model : models) {
        if (model.IsSpecial() != isSpecial)
            continue;
        for (const CatalogItem& item : model.items) {
            // The colour is padded to six digits: 255 becomes "#0000ff".
            entries.push_back({{"id", item.id},
                               {"bundle", model.bundle},
                               {"viewName", model.Root().Text("viewName", "")},
                               {"texture", item.id},
                               {"fbx", model.name},
                               {"tags", item.tags},
                               {"color", fmt::format("#{:06x}", item.color)}});
        }
    }
    return Json{{"itemsData", entries}}.dump();
}

} // namespace

glm::quat ReadPose(const Element& item) {
    // Meshes are mirrored in z when built, which reverses turns about x and y but not about z,
    // hence the two minus signs. The product applies its rightmost factor first, so y comes before
    // x and z.
    const glm::vec3 view = glm::radians(ReadVector(item, "view"));
    return glm::angleAxis(view.z, glm::vec3(0, 0, 1)) * glm::angleAxis(-view.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(-view.y, glm::vec3(0, 1, 0));
}

Jobs PlanItems(const std::filesystem::path& content) {
    const std::vector<CatalogModel> models = ReadCatalog(content);
    Jobs jobs{ReadyJob(content / "items", {{"Items/Data.json", CatalogText(models, false)},
                                           {"SpecialItems/Data.json", CatalogText(models, true)}})};
    for (const CatalogModel& model : models) {
        const Source& file = model.Root().File();
        // The revision stands for the baking code in the fingerprint, which otherwise sees only
        // the model file. The job holds its own copy of the entry because `models` ends with this
        // function.
        jobs.push_back(
            {file.path, Fingerprint({Revision, file.name, file.text}), [model] { return BakeModel(model); }});
    }
    return jobs;
}

} // namespace Bake

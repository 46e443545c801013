/*
 * Loads what an item needs into the asset cache, and later builds its drawn and colliding meshes
 * from there. PrepareItemMeshes reads the cache without waiting, so CacheItemAssets must have
 * succeeded for the item before. Preparation also appends the item's textures to an array that
 * several items can share.
 */
#include "models/items/item_assets.h"

#include "core/assets/asset_paths.h"
#include "engine/assets/picture.h"
#include "helmsa/promise_tool.h"

#include <span>

namespace Corvantis::Tessary {
namespace {

/// A copy of the mesh and its coarser versions, whose first `textures` sub-meshes take their palettes from the layers
/// of an array from `firstLayer` on.
std::shared_ptr<const Engine::Mesh> OnLayers(const Engine::Mesh& baked, std::size_t textures, std::size_t firstLayer) {
    // The cached mesh is shared and const, so the layers are written into a copy.
    auto mesh = std::make_shared<Engine::Mesh>(baked);
    for (std::size_t texture = 0; texture < textures; ++texture) {
        // Throws if the mesh has fewer sub-meshes than the item has textures.
        const Engine::SubMesh part = mesh->subMeshes.at(texture);
        // With firstLayer 4 and two textures, the vertices of sub-mesh 0 get layer 4 and those of
        // sub-mesh 1 get layer 5.
        for (Engine::MeshVertex& vertex : std::span(mesh->vertices).subspan(part.firstVertex, part.vertexCount))
            vertex.layer = static_cast<float>(firstLayer + texture);
    }
    // The coarser versions get the same layers, so the palette stays the same at a distance.
    if (baked.coarser)
        mesh->coarser = OnLayers(*baked.coarser, textures, firstLayer);
    return mesh;
}

} // namespace

// The item is taken by value because the coroutine still needs it after its first wait.
Helmsa::Promise<> CacheItemAssets(IAssetsModel& assets, Item item) {
    co_await assets.CacheAsset<Engine::ItemPrefab>(AssetPaths::ItemPrefabPath(item));
    co_await assets.CacheAsset<Engine::Sprite>(AssetPaths::ItemIconPath(item));
    for (int texture = 0; texture < std::ssize(item.TextureIds); ++texture)
        co_await assets.CacheAsset<Engine::Sprite>(AssetPaths::ItemTexturePath(item, texture));
    // Only the low-poly mesh may be missing. A failure of the loads above reaches the caller.
    try {
        co_await assets.CacheAsset<Engine::Mesh>(AssetPaths::ItemFbxPathLowPoly(item));
    } catch (const std::exception&) {
        // Such an item collides with the mesh that is drawn.
    }
}

std::vector<std::string> ItemAssetPaths(const Item& item) {
    std::vector paths{AssetPaths::ItemPrefabPath(item), AssetPaths::ItemIconPath(item),
                      AssetPaths::ItemFbxPathLowPoly(item)};
    for (int texture = 0; texture < std::ssize(item.TextureIds); ++texture)
        paths.push_back(AssetPaths::ItemTexturePath(item, texture));
    return paths;
}

ItemMeshes PrepareItemMeshes(const IAssetsModel& assets, const Item& item, Engine::TextureArray& textures) {
    const auto prefab = assets.GetCachedAsset<Engine::ItemPrefab>(AssetPaths::ItemPrefabPath(item));
    // This must precede the loop, since the size of the array is the first free layer only until
    // the textures are appended.
    const auto mesh = OnLayers(*prefab->mesh, item.TextureIds.size(), textures.Layers.size());
    for (int texture = 0; texture < std::ssize(item.TextureIds); ++texture)
        textures.Layers.push_back(
            assets.GetCachedAsset<Engine::Sprite>(AssetPaths::ItemTexturePath(item, texture))->picture);
    const auto lowPoly = assets.TryGetCachedAsset<Engine::Mesh>(AssetPaths::ItemFbxPathLowPoly(item));
    return {mesh, lowPoly ? lowPoly : mesh};
}

} // namespace Corvantis::Tessary

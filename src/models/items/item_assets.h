// The files behind a catalogue entry.
#pragma once

#include "core/assets/assets_model.h"
#include "core/assets/item.h"
#include "models/game/game_model.h"

namespace Corvantis::Tessary {

/// Caches the prefab, the preview and the textures, and the low-poly model if there is one.
Helmsa::Promise<> CacheItemAssets(IAssetsModel& assets, Item item);

/// The paths that `CacheItemAssets` may have cached.
std::vector<std::string> ItemAssetPaths(const Item& item);

/// Appends the item's cached textures to `textures` and gives a copy of its mesh whose vertices name those layers, so
/// that one material paints every item of a level.
ItemMeshes PrepareItemMeshes(const IAssetsModel& assets, const Item& item, Engine::TextureArray& textures);

} // namespace Corvantis::Tessary

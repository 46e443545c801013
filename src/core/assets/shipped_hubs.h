// The hubs that come with the game.
#pragma once

#include "core/assets/asset_hubs_manager.h"

#include <vector>

namespace Engine {
class AssetStore;
}

namespace Corvantis::Tessary {

/// One hub for each scope that the files of `content/hubs` name, however many add to it.
std::vector<AssetHubData> ReadShippedHubs(const Engine::AssetStore& store);

} // namespace Corvantis::Tessary

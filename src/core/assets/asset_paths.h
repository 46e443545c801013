// Every rule that turns an id into the path of an asset.
#pragma once

#include "core/assets/item.h"

#include <stdexcept>
#include <string>

namespace Corvantis::Tessary {

namespace AssetPaths {

std::string LocalePath(const std::string& locale);

std::string Level(int levelNumber, int levelDifficulty, const std::string& levelSet);
/// Throws `std::out_of_range` outside 0 to 2.
std::string LevelDifficulty(int difficulty);

std::string ItemFbxPath(const Item& item);
std::string ItemFbxPathLowPoly(const Item& item);
std::string ItemPrefabPath(const Item& item);
std::string ItemTexturePath(const Item& item, int textureNumber);
std::string ItemIconPath(const Item& item);
std::string SpecialItemIcon(const std::string& specialItemId);
std::string SpecialItemReleaseEffect(const std::string& itemId);

std::string UIFX(const std::string& name);
/// Throws `std::out_of_range` for a reward that has no icon.
std::string RewardIconPath(const std::string& rewardId);
std::string Avatar(const std::string& id);

std::string PortalContentPrefab(const std::string& portalAssetsPrefix);
std::string PortalBadPreview(const std::string& portalAssetsPrefix);
std::string PortalGoodPreview(const std::string& portalAssetsPrefix);

} // namespace AssetPaths

} // namespace Corvantis::Tessary

// The naming of the baked assets.
#include "core/assets/asset_paths.h"

#include <array>

namespace Corvantis::Tessary {

namespace AssetPaths {
namespace {

// Joins fixed folder names with ids to make paths, and never checks that an asset exists there.
// The paths of an item start from `FolderOf`, which sends the special items to a folder of their
// own. Lookups that can miss throw `std::out_of_range` instead of giving a wrong path. The order
// of this array is the numbering of the difficulties.
constexpr std::array Difficulties{"easy", "normal", "hard"};

// Ids are compared in full and the first match wins. Several rewards may share an icon, as the
// timed and the plain clock do.
constexpr std::pair<std::string_view, const char*> RewardIcons[] = {
    {"COINS_REWARD", "CoinIcon"},          {"LIVES", "Heart"},
    {"INF_LIVES_REWARD", "InfLives"},      {"INF_EXTRA_TIME_REWARD", "InfLives"},
    {"INF_CLEANING_REWARD", "InfLives"},   {"CLOCK_REWARD", "Clock"},
    {"INF_CLOCK_REWARD", "Clock"},         {"LIGHTNING_REWARD", "Lightning"},
    {"INF_LIGHTNING_REWARD", "Lightning"}, {"MAGNET_REWARD", "BoosterMagnet"},
    {"FREEZE_REWARD", "BoosterFreeze"},    {"UNDO_REWARD", "BoosterClearOne"},
    {"FAN_REWARD", "BoosterFan"},          {"REMOVE_ADS", "RemoveAds"},
};

bool IsSpecial(const Item& item) {
    return item.Bundle == "Special";
}

// The folder of the special items does not follow from their bundle name: "Special" gives
// "SpecialItems", while a bundle "Food" gives "Items/Food".
std::string FolderOf(const Item& item) {
    return IsSpecial(item) ? "SpecialItems" : "Items/" + item.Bundle;
}

} // namespace

std::string LocalePath(const std::string& locale) {
    return "Localization/" + locale;
}

// Number 12, difficulty 1 and set "Main" give "Levels/Main/normal/level12".
std::string Level(int levelNumber, int levelDifficulty, const std::string& levelSet) {
    return "Levels/" + levelSet + "/" + LevelDifficulty(levelDifficulty) + "/level" + std::to_string(levelNumber);
}

std::string LevelDifficulty(int difficulty) {
    // The cast turns -1 into a huge index, so `at` rejects negative numbers as well as those above
    // 2.
    return Difficulties.at(static_cast<std::size_t>(difficulty));
}

std::string ItemFbxPath(const Item& item) {
    return FolderOf(item) + "/FBX/" + item.FbxId;
}

std::string ItemFbxPathLowPoly(const Item& item) {
    return FolderOf(item) + "/FBX_low/" + item.FbxId;
}

std::string ItemPrefabPath(const Item& item) {
    return FolderOf(item) + "/Prefabs/" + item.FbxId;
}

// Textures are numbered from 0; a number outside the item's list throws.
std::string ItemTexturePath(const Item& item, int textureNumber) {
    return FolderOf(item) + "/Textures/" + item.TextureIds.at(static_cast<std::size_t>(textureNumber));
}

// Icons go by `Id`, whereas models and prefabs go by `FbxId`.
std::string ItemIconPath(const Item& item) {
    return IsSpecial(item) ? SpecialItemIcon(item.Id) : FolderOf(item) + "/Previews/" + item.Id;
}

std::string SpecialItemIcon(const std::string& specialItemId) {
    // Any id that contains the word, such as "ColoredHammer_Red", gets the one rainbow picture.
    const bool isHammer = specialItemId.find("ColoredHammer") != std::string::npos;
    return "SpecialItems/Previews/" + (isHammer ? "ColoredHammer_Rainbow" : specialItemId);
}

std::string SpecialItemReleaseEffect(const std::string& itemId) {
    return "Effects/ItemsRelease/" + itemId;
}

std::string UIFX(const std::string& name) {
    return "Effects/FX/UI/" + name;
}

std::string RewardIconPath(const std::string& rewardId) {
    for (const auto& [id, icon] : RewardIcons) {
        if (id == rewardId)
            return std::string("DynamicIcons/") + icon;
    }
    throw std::out_of_range("No icon for rewardId " + rewardId);
}

std::string Avatar(const std::string& id) {
    return "Avatar/" + id;
}

std::string PortalContentPrefab(const std::string& portalAssetsPrefix) {
    return portalAssetsPrefix + "_ContentPrefab";
}

std::string PortalBadPreview(const std::string& portalAssetsPrefix) {
    return portalAssetsPrefix + "_BadPreview";
}

std::string PortalGoodPreview(const std::string& portalAssetsPrefix) {
    return portalAssetsPrefix + "_GoodPreview";
}

} // namespace AssetPaths

} // namespace Corvantis::Tessary

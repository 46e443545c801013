// Hubs are sets of assets that belong on screen together. One is loaded at a time, with its child scopes.
#pragma once

#include "core/assets/assets_model.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvantis::Tessary {

namespace KnownAssetScopes {
constexpr const char* PortalPreviews = "PortalPreviews";
} // namespace KnownAssetScopes

struct AssetHubData {
    std::string Scope;
    std::vector<std::pair<std::string, AssetType>> Assets;
    /// Every hub registered under one of these scopes belongs to this hub too.
    std::vector<std::string> ChildScopes;
};

class IAssetHubsManager {
public:
    virtual ~IAssetHubsManager() = default;

    virtual void RegisterHub(AssetHubData hub) = 0;
    /// A template that no hub lists is shared by every screen, and counts as always loaded.
    virtual bool IsAssetLoaded(std::string_view assetPath) const = 0;
    /// Swaps the loaded set for that of the one hub which lists the path. With none or several it only logs an error.
    virtual Helmsa::Promise<> LoadByContainingAsset(std::string assetPath) = 0;
};

} // namespace Corvantis::Tessary

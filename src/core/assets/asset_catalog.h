// Lets the asset host add to the baked assets, or replace some, without a new build.
#pragma once

#include "core/storage/state_file.h"
#include "helmsa/promise.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class AssetStore;
}

namespace Corvantis::Tessary {

struct PlatformSettings;
class WebRequests;

/// A catalogue lists bundles by group. A bundle is one baked file, and its id is its path on the asset host:
/// "Assets/Production/<version>/<file>.bundle". Those that the game's own catalogue lists came with the game; the
/// others are downloaded into the data folder and then stand in for `<file>`.
class AssetCatalog {
public:
    AssetCatalog(Engine::AssetStore& store, Engine::DataFolder& folder, WebRequests& web,
                 const PlatformSettings& settings);

    /// Takes the host's catalogue when it differs, and deletes the bundles that it no longer lists.
    Helmsa::Promise<> Refresh();
    /// A key that names no group needs nothing. Fails at the first bundle that cannot be had, or that the host serves
    /// in a form that cannot be loaded; the baked file then serves in its place.
    Helmsa::Promise<> Download(std::string key);

private:
    struct Catalog {
        std::set<std::string> InternalIds;
        std::map<std::string, std::vector<std::string>> Groups;

        bool operator==(const Catalog&) const = default;

        void Keys(auto& key) {
            key("m_InternalIds", InternalIds);
            key("groups", Groups);
        }
    };

    void Adopt(Catalog catalog);
    Helmsa::Promise<> DownloadBundle(std::string id);
    bool HasSoundCopy(const std::string& file, const std::string& cacheName);

    Engine::AssetStore& _store;
    Engine::DataFolder& _folder;
    WebRequests& _web;
    std::string _assetHost;
    StateFile<Catalog> _file;
    Catalog _shipped;
    Catalog _current;
};

} // namespace Corvantis::Tessary

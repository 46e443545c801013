// The cache in front of the asset store.
#include "core/assets/assets_model.h"

#include "core/assets/asset_catalog.h"
#include "core/time/time_debugger.h"
#include "engine/assets/asset_store.h"
#include "engine/regex/regex.h"
#include "engine/scene/templates.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

// Answers loads from a map keyed by path, and turns to the asset store or the templates on a miss.
// The loading templates of the interface end in `Load`, and the reads without waiting in
// `FindCached`. Entries are shared pointers, so a release drops only the cache's share and holders
// keep their asset. Refreshing and downloading pass to the catalogue and leave the cache alone: a
// path cached earlier keeps its entry until it is released.
class CatalogAssetsModel final : public IAssetsModel {
public:
    CatalogAssetsModel(Engine::AssetStore& store, Engine::Templates& templates, AssetCatalog& catalog,
                       ITimeDebugger& timeDebugger)
        : _store(store), _templates(templates), _catalog(catalog), _timeDebugger(timeDebugger) {}

    Helmsa::Promise<> FetchRemoteAssetsData() override {
        // The name keeps this object alive through the wait; an unnamed one would be destroyed
        // before the refresh starts.
        const auto block = _timeDebugger.StartMeasure("Refreshing catalogs");
        co_await _catalog.Refresh();
    }

    Helmsa::Promise<> DownloadAssets(std::vector<std::string> keys, DownloadProgress progress) override {
        // Two keys report 0 of 2, 1 of 2 and 2 of 2. The callback is optional, and calling an
        // empty `std::function` would throw.
        const auto report = [&](int done) {
            if (progress)
                progress(done, static_cast<int>(keys.size()));
        };
        int done = 0;
        report(done);
        for (const std::string& key : keys) {
            // An empty key ends the whole run without a failure: later keys are not fetched, and
            // the count stays short of the total.
            if (key.empty()) {
                Helmsa::Logger::LogError("CatalogAssetsModel: GroupKey is null or empty.");
                co_return;
            }
            co_await _catalog.Download(key);
            report(++done);
        }
    }

    void ReleaseLoadedAsset(std::string_view path) override { _cache.erase(std::string(path)); }

    void ReleaseLoadedAssets(std::string_view pathPattern) override {
        const Engine::Regex pattern(pathPattern);
        std::erase_if(_cache, [&](const auto& entry) { return pattern.IsFoundIn(entry.first); });
    }

    void ReleaseAllLoadedAssets() override { _cache.clear(); }

private:
    // A hit ignores `type`; a mismatch shows only when the caller asks for the typed pointer.
    Asset Load(const std::string& path, AssetType type, bool cache) override {
        if (const Asset* cached = FindCached(path))
            return *cached;
        try {
            const Asset asset = Read(path, type);
            if (cache)
                _cache.emplace(path, asset);
            return asset;
        } catch (const Engine::MissingAsset&) {
            // Only a missing asset is reworded here; other errors pass through unchanged.
            throw std::runtime_error("Asset at path " + path + " is not loaded.");
        }
    }

    // The pointer leads into the map, so it holds until that entry is released. Adding other
    // entries does not move it.
    const Asset* FindCached(std::string_view path) const override {
        const auto entry = _cache.find(path);
        return entry == _cache.end() ? nullptr : &entry->second;
    }

    Asset Read(const std::string& path, AssetType type) const {
        switch (type) {
        case AssetType::Text: return std::make_shared<const std::string>(_store.LoadText(path));
        case AssetType::Sprite: return _store.LoadSprite(path);
        case AssetType::Mesh: return _store.LoadMesh(path);
        case AssetType::ItemPrefab: return _store.LoadItemPrefab(path);
        case AssetType::Template:
            // Only the key is stored, as no nodes are built here. An unknown template leaves the
            // switch and throws below.
            if (_templates.Has(path))
                return std::make_shared<const TemplateAsset>(path);
        }
        throw Engine::MissingAsset(path);
    }

    Engine::AssetStore& _store;
    Engine::Templates& _templates;
    AssetCatalog& _catalog;
    ITimeDebugger& _timeDebugger;
    // `std::less<>` lets `find` take a `string_view` without building a string.
    std::map<std::string, Asset, std::less<>> _cache;
};

} // namespace

void InstallAssetsModel(Plinthos::Installer& installer) {
    installer.FastBind<AssetCatalog>();
    installer.FastBind<CatalogAssetsModel, IAssetsModel>().ForViews<IAssetsModel>();
}

} // namespace Corvantis::Tessary

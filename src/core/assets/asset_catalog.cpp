// Catalogue updates and bundle downloads.
#include "core/assets/asset_catalog.h"

#include "engine/assets/asset_store.h"
#include "engine/regex/regex.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "helmsa/logger.h"
#include "platform/platform_settings.h"
#include "platform/web_requests.h"

#include <filesystem>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

constexpr const char* HostCatalogPath = "Assets/Production/1/catalog.json";
constexpr const char* CacheFolder = "AssetCache/";
/// A scene's pictures and models, many times the largest that the host serves.
constexpr std::size_t LargestBundle = 64 << 20;
/// Start-up waits for the catalogue, and can do without it.
constexpr float CatalogTimeoutSeconds = 3;

struct Bundle {
    /// The baked file that it stands in for.
    std::string File;
    /// Its copy in the data folder.
    std::string CacheName;
};

/// Empty for an id of any other form, and so for one that points outside its folder.
std::optional<Bundle> ParseBundleId(const std::string& id) {
    const Engine::Regex form(R"(\AAssets/(Staging|Production)/[^/]+/(?=.+\.bundle\z))");
    if (!form.IsFoundIn(id) || Engine::ContainedPath(id) != id)
        return std::nullopt;
    return Bundle{std::filesystem::path(form.ReplaceAll(id, "")).replace_extension(), CacheFolder + id};
}

} // namespace

AssetCatalog::AssetCatalog(Engine::AssetStore& store, Engine::DataFolder& folder, WebRequests& web,
                           const PlatformSettings& settings)
    : _store(store), _folder(folder), _web(web), _assetHost(settings.AssetHost),
      _file(folder, std::string(CacheFolder) + "catalog.json"),
      _shipped(Engine::ReadJson<Catalog>(store.ReadFile("catalog.json").value_or("{}"))),
      _current(_file.Load().value_or(_shipped)) {}

Helmsa::Promise<> AssetCatalog::Refresh() {
    const Engine::HttpResponse response =
        co_await _web.Send({.Url = _assetHost + HostCatalogPath, .TimeoutSeconds = CatalogTimeoutSeconds});
    if (response.Result() != Engine::HttpResult::Success)
        co_return;
    try {
        Adopt(Engine::ReadJson<Catalog>(response.Body));
    } catch (const std::runtime_error& error) {
        Helmsa::Logger::LogWarning(std::string("Failed to update catalogs. Error = ") + error.what());
    }
}

void AssetCatalog::Adopt(Catalog catalog) {
    if (catalog == _current)
        return;
    for (const std::string& id : _current.InternalIds) {
        if (const std::optional<Bundle> bundle = ParseBundleId(id); bundle && !catalog.InternalIds.contains(id))
            _folder.Delete(bundle->CacheName);
    }
    _current = std::move(catalog);
    _file.Save(_current);
}

Helmsa::Promise<> AssetCatalog::Download(std::string key) {
    const auto group = _current.Groups.find(key);
    if (group == _current.Groups.end())
        co_return;
    for (const std::string& id : std::vector(group->second)) {
        if (!_shipped.InternalIds.contains(id))
            co_await DownloadBundle(id);
    }
}

// The store reads a copy straight from the disk at every use, so whatever cannot be loaded from it must not stay in
// the baked file's place: it is dropped, and fetched again.
bool AssetCatalog::HasSoundCopy(const std::string& file, const std::string& cacheName) {
    std::optional<std::string> copy;
    try {
        copy = _folder.Read(cacheName);
    } catch (const Engine::DataFolderError&) {
    }
    if (copy && Engine::AssetStore::CanStandIn(file, *copy))
        return true;
    if (_folder.Exists(cacheName))
        _folder.Delete(cacheName);
    return false;
}

Helmsa::Promise<> AssetCatalog::DownloadBundle(std::string id) {
    const std::optional<Bundle> bundle = ParseBundleId(id);
    if (!bundle)
        throw std::runtime_error("The catalogue lists \"" + id + "\", which is no bundle.");
    if (!HasSoundCopy(bundle->File, bundle->CacheName)) {
        Engine::HttpResponse response = co_await _web.Get(_assetHost + id);
        if (response.Result() != Engine::HttpResult::Success)
            throw std::runtime_error("Could not download " + id + ": " + response.Error);
        if (!Engine::AssetStore::CanStandIn(bundle->File, response.Body))
            throw std::runtime_error("The host serves " + id + " in a form that cannot be loaded.");
        // A copy gives way to the saves. The asset store reads the disk directly.
        if (!_folder.Cache(bundle->CacheName, std::move(response.Body), LargestBundle) || !_folder.Sync() ||
            !_folder.Exists(bundle->CacheName))
            throw std::runtime_error("There is no room to keep " + id + ".");
    }
    _store.OverrideFile(bundle->File, _folder.Path() / bundle->CacheName);
}

} // namespace Corvantis::Tessary

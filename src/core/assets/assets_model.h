// The gateway to assets by path, with a cache from which views can read without waiting.
#pragma once

#include "helmsa/promise.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {
struct ItemPrefab;
struct Mesh;
struct Sprite;
} // namespace Engine

namespace Corvantis::Tessary {

/// Stands for a template in the cache; `Engine::Templates` builds its nodes.
struct TemplateAsset {
    std::string Key;
};

template <class T>
using AssetPtr = std::shared_ptr<const T>;

/// A text asset is a `std::string`, a texture an `Engine::Sprite`.
using Asset = std::variant<AssetPtr<std::string>, AssetPtr<Engine::Sprite>, AssetPtr<Engine::Mesh>,
                           AssetPtr<Engine::ItemPrefab>, AssetPtr<TemplateAsset>>;

/// In the order of `Asset`'s alternatives.
enum class AssetType { Text, Sprite, Mesh, ItemPrefab, Template };

template <class T>
AssetType AssetTypeOf() {
    return static_cast<AssetType>(Asset(AssetPtr<T>()).index());
}

/// Told how many keys are done, and how many there are.
using DownloadProgress = std::function<void(int done, int total)>;

/// An asset lives as long as the cache or anybody else holds it, so one loaded without caching needs no release.
class IAssetsModel {
public:
    virtual ~IAssetsModel() = default;

    /// Asks the asset host for a newer catalogue. Without an answer the one at hand stays.
    virtual Helmsa::Promise<> FetchRemoteAssetsData() = 0;
    /// Makes sure, one key after another, that all the files of these labels or paths are on the device.
    virtual Helmsa::Promise<> DownloadAssets(std::vector<std::string> keys, DownloadProgress progress = {}) = 0;

    /// Fails when there is no such asset. A cached path answers from the cache, whatever `cache` says.
    template <class T>
    Helmsa::Promise<AssetPtr<T>> LoadAsset(std::string path, bool cache = true) {
        co_return As<T>(Load(path, AssetTypeOf<T>(), cache));
    }

    Helmsa::Promise<> CacheAsset(std::string path, AssetType type) {
        Load(path, type, true);
        co_return;
    }

    template <class T>
    Helmsa::Promise<> CacheAsset(std::string path) {
        return CacheAsset(std::move(path), AssetTypeOf<T>());
    }

    /// Throws when the path is not cached, or holds another type.
    template <class T>
    AssetPtr<T> GetCachedAsset(std::string_view path) const {
        if (const Asset* asset = FindCached(path))
            return As<T>(*asset);
        throw std::logic_error("No cached asset at path " + std::string(path));
    }

    /// Empty when the path is not cached, or holds another type.
    template <class T>
    AssetPtr<T> TryGetCachedAsset(std::string_view path) const {
        const auto* asset = std::get_if<AssetPtr<T>>(FindCached(path));
        return asset ? *asset : nullptr;
    }

    /// Releases exactly this path.
    virtual void ReleaseLoadedAsset(std::string_view path) = 0;
    /// Releases every path in which the regular expression finds a match, such as "^Items/.*".
    virtual void ReleaseLoadedAssets(std::string_view pathPattern) = 0;
    virtual void ReleaseAllLoadedAssets() = 0;

private:
    virtual Asset Load(const std::string& path, AssetType type, bool cache) = 0;
    virtual const Asset* FindCached(std::string_view path) const = 0;

    template <class T>
    static AssetPtr<T> As(const Asset& asset) {
        if (const auto* typed = std::get_if<AssetPtr<T>>(&asset))
            return *typed;
        throw std::logic_error("Can not cast loaded asset to specified type.");
    }
};

} // namespace Corvantis::Tessary

// Fetches single JSON texts and pictures by URL, and can keep copies in the data folder.
#pragma once

#include "helmsa/promise.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Corvantis::Tessary {

/// A network failure is no exception: the value is empty and `Error` says why.
template <class T>
struct RemoteResult {
    T Value;
    std::string Error;
};

/// A cache folder is a name within the data folder, or empty for no caching. A copy is used for as long as it exists.
class IRemoteAssetsManager {
public:
    virtual ~IRemoteAssetsManager() = default;

    /// The asset host's address, ending in "/".
    virtual std::string AssetHost() const = 0;

    virtual Helmsa::Promise<RemoteResult<std::string>> LoadJson(std::string url, std::string cacheFolder = {}) = 0;
    virtual Helmsa::Promise<RemoteResult<std::shared_ptr<const Engine::Sprite>>>
    LoadSprite(std::string url, std::string cacheFolder) = 0;
    virtual Helmsa::Promise<> ClearCache(std::string cacheFolder) = 0;
    /// The URL's path without its leading slashes. Throws `std::invalid_argument` when the text is no absolute URL.
    virtual std::string GetFileNameFromUrl(std::string_view url) const = 0;
};

} // namespace Corvantis::Tessary

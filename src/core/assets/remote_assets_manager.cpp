// Downloads by URL, and the copies that spare the next download.
#include "core/assets/remote_assets_manager.h"

#include "engine/assets/picture.h"
#include "engine/net/url.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "helmsa/logger.h"
#include "platform/platform_settings.h"
#include "platform/web_requests.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class RemoteAssetsManager final : public IRemoteAssetsManager {
public:
    RemoteAssetsManager(WebRequests& web, Engine::DataFolder& folder, const PlatformSettings& settings)
        : _web(web), _folder(folder), _settings(settings) {}

    std::string AssetHost() const override { return _settings.AssetHost; }

    Helmsa::Promise<RemoteResult<std::string>> LoadJson(std::string url, std::string cacheFolder) override {
        const auto [copy, refusal] = CopyName(url, cacheFolder);
        if (!refusal.empty())
            co_return {{}, refusal};
        if (std::string cached = ReadCopy(copy); !cached.empty())
            co_return {std::move(cached)};

        RemoteResult<std::string> text = co_await Download(url);
        SaveCopy(copy, text.Value);
        co_return text;
    }

    Helmsa::Promise<RemoteResult<Engine::SpritePtr>> LoadSprite(std::string url, std::string cacheFolder) override {
        const auto [copy, refusal] = CopyName(url, cacheFolder);
        if (!refusal.empty())
            co_return {{}, refusal};
        if (const std::string cached = ReadCopy(copy); !cached.empty()) {
            if (Engine::SpritePtr sprite = Engine::SpriteFromBytes(cached, Reader(copy)))
                co_return {std::move(sprite)};
            _folder.Delete(copy);
        }

        const auto [bytes, error] = co_await Download(url);
        if (!error.empty())
            co_return {{}, error};
        // Without a copy on the disk the picture holds its bytes.
        Engine::SpritePtr sprite = Engine::SpriteFromBytes(bytes);
        if (!sprite) {
            Helmsa::Logger::LogWarning(": Error: the answer is not a picture");
            co_return {{}, "Texture is null"};
        }
        if (SaveCopy(copy, bytes))
            sprite = Engine::SpriteFromBytes(bytes, Reader(copy));
        co_return {std::move(sprite)};
    }

    Helmsa::Promise<> ClearCache(std::string cacheFolder) override {
        _folder.Delete(cacheFolder);
        co_return;
    }

    std::string GetFileNameFromUrl(std::string_view url) const override {
        std::string path = Engine::UrlPath(url);
        return path.erase(0, path.find_first_not_of('/'));
    }

private:
    /// Empty without a cache folder. URLs and folder names come from downloaded configurations, so neither is trusted.
    RemoteResult<std::string> CopyName(const std::string& url, const std::string& cacheFolder) const {
        const std::optional<std::string> file = Engine::ContainedPath(GetFileNameFromUrl(url));
        if (cacheFolder.empty())
            return {};
        if (!file || !Engine::ContainedPath(cacheFolder))
            return {{}, "The file name of " + url + " would leave the cache folder."};
        return {cacheFolder + "/" + *file};
    }

    /// A copy that the system will not let the game read is fetched again, and the new one takes its place.
    std::string ReadCopy(const std::string& name) const {
        try {
            return name.empty() ? "" : _folder.Read(name).value_or("");
        } catch (const Engine::DataFolderError&) {
            return "";
        }
    }

    /// A picture with a copy reads it whenever it is shown, and holds no bytes in between.
    std::function<std::string()> Reader(const std::string& copy) const {
        if (copy.empty())
            return {};
        return [&folder = _folder, copy] { return folder.Read(copy).value_or(""); };
    }

    /// A copy gives way to the saves on a disk that is nearly full. False when there is none.
    bool SaveCopy(const std::string& name, const std::string& contents) const {
        return !name.empty() && !contents.empty() && _folder.Cache(name, contents);
    }

    Helmsa::Promise<RemoteResult<std::string>> Download(std::string url) {
        Engine::HttpResponse response = co_await _web.Get(std::move(url));
        if (response.Result() == Engine::HttpResult::Success)
            co_return {std::move(response.Body)};
        const bool wasAnswered = response.Result() == Engine::HttpResult::ProtocolError;
        Helmsa::Logger::LogWarning((wasAnswered ? ": HTTP Error: " : ": Error: ") + response.Error);
        co_return {{}, response.Error};
    }

    WebRequests& _web;
    Engine::DataFolder& _folder;
    const PlatformSettings& _settings;
};

} // namespace

void InstallRemoteAssets(Plinthos::Installer& installer) {
    installer.FastBind<RemoteAssetsManager, IRemoteAssetsManager>();
}

} // namespace Corvantis::Tessary

/*
 * Puts the cached download in force or, without one, the bundled asset, then swaps in the host's
 * copy once the device is online. Every source passes through `Apply`, which stores the config
 * before it raises `Changed`, so listeners that read `Config` get the new values. A download is
 * also written to the cache file, from which the next `Load` starts.
 */
#include "models/disco_ball/disco_ball_config.h"

#include "core/application/application_service.h"
#include "core/assets/assets_model.h"
#include "core/assets/remote_assets_manager.h"
#include "core/storage/state_file.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

constexpr char DefaultAsset[] = "Config/DiscoBallConfigDefault";
constexpr char CacheFile[] = "/DiscoBallConfig.json";
constexpr char RemotePath[] = "DiscoBall/v1/Production/Config/DiscoBallConfig.json";
constexpr Engine::JsonMode Mode = Engine::JsonMode::CaseBlind;

class DiscoBallConfigSource final : public IDiscoBallConfigSource, public Helmsa::Owner {
public:
    DiscoBallConfigSource(IAssetsModel& assetsModel, IRemoteAssetsManager& remoteAssets,
                          IApplicationService& application, Engine::DataFolder& folder)
        : _assetsModel(assetsModel), _remoteAssets(remoteAssets), _application(application),
          _cache(folder, CacheFile, Mode) {}

    const DiscoBallConfig& Config() const override { return _config; }

    Promise<> Load() override {
        if (const auto cached = _cache.Load())
            Apply(*cached);
        else
            Apply(Engine::ReadJson<DiscoBallConfig>(*co_await _assetsModel.LoadAsset<std::string>(DefaultAsset), Mode));

        // Bound only after the first `Apply`, so that the cached or built-in tuning can't
        // overwrite a fresh download.
        _application.HasInternetConnection().Bind(this, [this](bool isOnline) {
            if (isOnline && !_isDownloaded)
                Download();
        });
    }

private:
    Promise<> Download() {
        const std::string url = _remoteAssets.AssetHost() + RemotePath;
        const auto [text, error] = co_await _remoteAssets.LoadJson(url);
        if (!error.empty()) {
            Helmsa::Logger::LogWarning("Couldn't download disco ball config: " + error);
        } else if (text.empty()) {
            Helmsa::Logger::LogWarning("Disco ball config is null or empty, form bucket by path: " + url);
        } else {
            Apply(_cache.SaveText(text));
            // Set on success only: after an error or an empty answer the tuning in force stays,
            // and the next report of a connection tries again.
            _isDownloaded = true;
        }
    }

    void Apply(const DiscoBallConfig& config) {
        _config = config;
        Changed();
    }

    IAssetsModel& _assetsModel;
    IRemoteAssetsManager& _remoteAssets;
    IApplicationService& _application;
    StateFile<DiscoBallConfig> _cache;
    DiscoBallConfig _config;
    bool _isDownloaded = false;
};

} // namespace

void InstallDiscoBallConfig(Plinthos::Installer& installer) {
    installer.FastBind<DiscoBallConfigSource, IDiscoBallConfigSource>();
}

} // namespace Corvantis::Tessary

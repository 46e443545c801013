// Only a text that parses is ever cached.
#include "models/portal/portal_config_source.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/portal_events.h"
#include "core/application/application_service.h"
#include "core/assets/assets_model.h"
#include "core/assets/remote_assets_manager.h"
#include "core/config/portal_config.h"
#include "core/config/remote_config.h"
#include "core/time/soft_timeout.h"
#include "engine/json/json.h"
#include "engine/storage/data_folder.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;
using Helmsa::Promise;

// Tries three places in turn for the portal's configuration: the asset host under a time limit,
// the cached text, and the built-in asset. Fetch stores a downloaded text only after Parse has
// accepted it, and the fallbacks go through the same Parse. A failure at one place is an empty
// optional that leads to the next, and the last one ends in an empty configuration.
constexpr int RemoteConfigTimeout = 2000;
constexpr const char* StoragePath = "PortalConfigs/1/Production/";
constexpr const char* CacheFile = "/PortalConfig.json";
constexpr const char* BuiltInConfig = "Config/PortalsDefault";

/// Without the byte order marks and zero-width spaces that editors leave at the ends.
std::string_view Trimmed(std::string_view text) {
    // Repeats until a pass removes nothing, because the marks can be stacked in any order. A
    // zero-width space, a byte order mark and {} make 8 bytes in UTF-8; the passes leave 5, then
    // 2, then 2 again, which ends the loop. The result is a view into the caller's text and must
    // not outlive it.
    for (std::size_t before = 0; before != text.size();) {
        before = text.size();
        for (const std::string_view mark : {"\uFEFF", "\u200B"}) {
            text.remove_prefix(text.starts_with(mark) ? mark.size() : 0);
            text.remove_suffix(text.ends_with(mark) ? mark.size() : 0);
        }
    }
    return text;
}

std::optional<PortalConfig> Parse(const std::string& text) {
    // An empty text stands for a cache that does not exist yet, so it is not logged as an error.
    if (text.empty())
        return std::nullopt;
    try {
        return Engine::ReadJson<PortalConfig>(Trimmed(text));
    } catch (const Engine::JsonError& error) {
        Logger::LogError("Couldn't parse json " + Logger::Excerpt(text) +
                         " to portal resources config. Error = " + error.what());
        return std::nullopt;
    }
}

class PortalConfigSource final : public IPortalConfigSource {
public:
    PortalConfigSource(IPortalConfigModel& globalConfig, IRemoteConfigModel& remoteConfig, IRemoteAssetsManager& remote,
                       IApplicationService& application, IAssetsModel& assets, IAnalyticsService& analytics,
                       Engine::DataFolder& folder, Engine::Scheduler& scheduler)
        : _globalConfig(globalConfig), _remoteConfig(remoteConfig), _remote(remote), _application(application),
          _assets(assets), _analytics(analytics), _folder(folder), _scheduler(scheduler) {}

    Promise<PortalConfig> Load() override {
        const RemoteConfigPtr record = _remoteConfig.RemoteConfig().Value();
        // The variant from the remote record wins; the global configuration is used when there is
        // no record or it names none.
        const std::string variant =
            record && record->PortalConfigVariant ? *record->PortalConfigVariant : _globalConfig->PortalConfigVariant;
        // The outer optional is empty when the time ran out, the inner one when Fetch was offline
        // or got a text that does not parse. Both lead to the fallbacks below.
        const auto answer = co_await SoftTimeout(_scheduler, Fetch(variant), RemoteConfigTimeout);
        if (answer && *answer)
            co_return **answer;

        _analytics.FireEvent(
            Events::RemotePortalConfigNotFound(record ? AnalyticsText(record->TestGroup) : std::nullopt));
        Logger::LogWarning("GameResourceConfig is not loaded from remote");
        if (const auto cached = Parse(_folder.Read(CacheFile).value_or("")))
            co_return *cached;
        co_return Parse(*co_await _assets.LoadAsset<std::string>(BuiltInConfig)).value_or(PortalConfig{});
    }

private:
    // The variant is taken by value, so it lives in the coroutine's own frame. Fetch may still be
    // running after Load has given up on it and returned.
    Promise<std::optional<PortalConfig>> Fetch(std::string variant) {
        if (!_application.HasInternetConnection().Value())
            co_return std::nullopt;
        const std::string text = (co_await _remote.LoadJson(_remote.AssetHost() + StoragePath + variant)).Value;
        const std::optional<PortalConfig> config = Parse(text);
        // The text is cached as it was received, marks included, since Load trims it again through
        // Parse when reading it back.
        if (config)
            _folder.Cache(CacheFile, text);
        co_return config;
    }

    IPortalConfigModel& _globalConfig;
    IRemoteConfigModel& _remoteConfig;
    IRemoteAssetsManager& _remote;
    IApplicationService& _application;
    IAssetsModel& _assets;
    IAnalyticsService& _analytics;
    Engine::DataFolder& _folder;
    Engine::Scheduler& _scheduler;
};

} // namespace

void InstallPortalConfigSource(Plinthos::Installer& installer) {
    installer.FastBind<PortalConfigSource, IPortalConfigSource>();
}

} // namespace Corvantis::Tessary

// Live settings that change without a new build. An absent section or text overrides nothing.
#pragma once

#include "core/config/ad_config.h"
#include "core/config/bonus_config.h"
#include "core/config/endless_sale_config.h"
#include "core/config/game_mode_config.h"
#include "core/config/plane_rush_config.h"
#include "core/config/profile_config.h"
#include "core/config/race_config.h"
#include "helmsa/promise.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvantis::Tessary {

struct RemoteConfigModel {
    std::optional<AdConfig> AdRemoteConfig;
    std::optional<StarChestConfig> StarChestRemoteConfig;
    std::optional<Tessary::GameModeConfig> GameModeConfig;
    std::optional<Tessary::PlayerNicknameConfig> PlayerNicknameConfig;
    std::optional<RaceRemoteConfig> RaceConfig;
    std::optional<PlaneRushRemoteConfig> PlaneRushConfig;
    std::optional<EndlessSaleConfig> EndlessSaleRemoteConfig;
    std::string TestGroup;
    std::optional<std::string> PortalConfigVariant;
    std::string LevelsSetId;
    bool IsRewardActive = false;
    std::string WinXEventStorageUrl;
    std::string ColorBlastEventStorageUrl;
    std::string EndlessSaleEventStorageUrl;
    bool IsBetterInputActive = false;

    void Keys(auto& key) {
        key("AdRemoteConfig", AdRemoteConfig);
        key("StarChestRemoteConfig", StarChestRemoteConfig);
        key("GameModeConfig", GameModeConfig);
        key("PlayerNicknameConfig", PlayerNicknameConfig);
        key("RaceConfig", RaceConfig);
        key("PlaneRushConfig", PlaneRushConfig);
        key("EndlessSaleRemoteConfig", EndlessSaleRemoteConfig);
        key("TestGroup", TestGroup);
        key("PortalConfigVariant", PortalConfigVariant);
        key("LevelsSetId", LevelsSetId);
        key("IsRewardActive", IsRewardActive);
        key("WinXEventStorageUrl", WinXEventStorageUrl);
        key("ColorBlastEventStorageUrl", ColorBlastEventStorageUrl);
        key("EndlessSaleEventStorageUrl", EndlessSaleEventStorageUrl);
        key("IsBetterInputActive", IsBetterInputActive);
    }
};

using RemoteConfigPtr = std::shared_ptr<const RemoteConfigModel>;

class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;

    /// Empty until start-up has a record, and for the whole run when it gets none.
    virtual Helmsa::IBindable<RemoteConfigPtr> RemoteConfig() const = 0;
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    /// Applies the cached record, or fetches one when there is none. A record is fetched once per installation.
    virtual Helmsa::Promise<> Initialize() = 0;
};

} // namespace Corvantis::Tessary

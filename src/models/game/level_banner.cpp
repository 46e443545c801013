// Whether a level leaves room for the banner.
#include "core/config/remote_config.h"
#include "models/ads/ads.h"
#include "models/game/game_model.h"
#include "models/game/level_steps.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

class LevelBanner final : public ILevelBanner {
public:
    LevelBanner(IGameMutableModel& game, IAdService& adService, ILevelModel& levelModel,
                IRemoteConfigModel& remoteConfig, IAdConfigModel& adConfig)
        : _game(game), _adService(adService), _levelModel(levelModel), _remoteConfig(remoteConfig),
          _adConfig(adConfig) {}

    void ApplyAdRules() override {
        // Both conditions must hold. The value is worked out once per call and does not follow
        // later changes of the ad service or the level.
        _game.SetBannerAvailable(_adService.CanShowBanner() && _levelModel.CurrentLevelNumber() >= BannerMinLevel());
    }

    // Copies the state of this moment, so a caller that hides the banner has to do so first and
    // call this afterwards.
    void FollowScreen() override { _game.SetBannerAvailable(_adService.IsBannerActive().Value()); }

private:
    // The remote value wins. Without a remote config, or without its ad part, the local config
    // decides once it is initialized; until then 0 lets through every level numbered from 0 up.
    int BannerMinLevel() const {
        if (const RemoteConfigPtr remote = _remoteConfig.RemoteConfig().Value(); remote && remote->AdRemoteConfig)
            return remote->AdRemoteConfig->BannerMinLevel;
        return _adConfig.Initialized().Value() ? _adConfig->BannerMinLevel : 0;
    }

    IGameMutableModel& _game;
    IAdService& _adService;
    ILevelModel& _levelModel;
    IRemoteConfigModel& _remoteConfig;
    IAdConfigModel& _adConfig;
};

} // namespace

void InstallLevelBanner(Plinthos::Installer& installer) {
    installer.FastBind<LevelBanner, ILevelBanner>();
}

} // namespace Corvantis::Tessary

/*
 * Holds the active mode with its settings, and corrects level times and level numbers by them. A
 * configuration comes from the remote model when that changes, or from the shipped one after Init,
 * and both ways end in SetConfig. A remote configuration that names a mode replaces what is in
 * force, while the shipped one only fills an empty place.
 */
#include "models/game_mode/game_mode.h"

#include "core/config/remote_config.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

/// Files 0 and 1 are played in every mode.
constexpr int FirstSkippableLevel = 2;

// An absent name equals neither literal, so it gives None just as an unknown name does.
GameModeType ModeNamed(const std::optional<std::string>& name) {
    return name == "classic" ? GameModeType::Classic : name == "classic_easy" ? GameModeType::Easy : GameModeType::None;
}

class GameModeService final : public IGameModeModel, public IGameModeService, public Helmsa::Owner {
public:
    GameModeService(IGameModeModelConfig& shippedConfig, IRemoteConfigModel& remoteConfig)
        : _shippedConfig(shippedConfig) {
        remoteConfig.RemoteConfig().Bind(this, &GameModeService::OnRemoteConfigChanged, false);
    }

    Helmsa::IBindable<std::shared_ptr<const GameModeConfig>> Config() const override { return _config; }
    Helmsa::IBindable<GameModeType> ModeType() const override { return _modeType; }
    const GameModeSettings& Settings() const override { return _settings; }

    void Init() override {
        _shippedConfig.Initialized().WillBeEqual(true).OnSuccess(this, [this] {
            // Checked when the shipped configuration is ready, not when Init is called, so a
            // remote one that came in between is kept.
            if (!_config.Value())
                SetConfig(*_shippedConfig);
        });
    }

    bool IsEasyModeActive() const override { return _modeType.Value() == GameModeType::Easy; }
    bool IsClassicModeActive() const override { return _modeType.Value() == GameModeType::Classic; }
    std::vector<GameModeBoosterConfig> GetBoosters() const override { return _settings.BoostersConfig; }

    float GetCorrectLevelTime(float levelTime) const override {
        // With a multiplier of 1.5, 90.7 becomes 90 and then 135. A multiplier of zero or less
        // counts as 1.
        return std::trunc(levelTime) * (_settings.TimeMultiplyer > 0 ? _settings.TimeMultiplyer : 1);
    }

    int GetLevelAfterFirst(int currentLevel) const override {
        // With LevelAfterFirst at 5, files 0 and 1 stay, 2 to 4 become 5, and 7 stays 7, so a
        // player is not sent back.
        return currentLevel < FirstSkippableLevel ? currentLevel : std::max(currentLevel, _settings.LevelAfterFirst);
    }

private:
    void OnRemoteConfigChanged(const RemoteConfigPtr& remote) {
        if (remote && remote->GameModeConfig && remote->GameModeConfig->ModeType)
            SetConfig(*remote->GameModeConfig);
    }

    void SetConfig(const GameModeConfig& config) {
        const GameModeType type = ModeNamed(config.ModeType);
        // The settings notify nobody, so they are replaced before the two values below, whose
        // listeners may read them.
        switch (type) {
        case GameModeType::None: _settings = {}; break;
        case GameModeType::Classic: _settings = config.ClassicGameModeConfig; break;
        case GameModeType::Easy: _settings = config.EasyGameModeConfig.value_or(GameModeSettings{}); break;
        }
        _modeType.SetValue(type);
        _config.SetValue(std::make_shared<const GameModeConfig>(config));
    }

    IGameModeModelConfig& _shippedConfig;
    Helmsa::Mutable<std::shared_ptr<const GameModeConfig>> _config;
    Helmsa::Mutable<GameModeType> _modeType{GameModeType::None};
    GameModeSettings _settings;
};

} // namespace

void InstallGameMode(Plinthos::Installer& installer) {
    installer.FastBind<GameModeService, IGameModeModel, IGameModeService>().Eager();
}

} // namespace Corvantis::Tessary

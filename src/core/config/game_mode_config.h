// The game modes, as the shipped and the remote configuration both describe them.
#pragma once

#include "core/config/coins_config.h"
#include "core/config/config_section.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

struct GameModeBoosterConfig {
    /// The name of a `BoostType`.
    std::string BoosterType;
    /// The starting stock in this mode; -1 is unlimited.
    int BoosterCount = 0;

    void Keys(auto& key) {
        key("BoosterType", BoosterType);
        key("BoosterCount", BoosterCount);
    }
};

struct GameModeSettings {
    /// 0 or less counts as 1.
    float TimeMultiplyer = 0;
    /// Level files from 2 up to this one are skipped.
    int LevelAfterFirst = 0;
    std::vector<GameModeBoosterConfig> BoostersConfig;
    std::vector<PurchaseConfig> Prices;

    void Keys(auto& key) {
        key("TimeMultiplyer", TimeMultiplyer);
        key("LevelAfterFirst", LevelAfterFirst);
        key("BoostersConfig", BoostersConfig);
        key("Prices", Prices);
    }
};

struct GameModeConfig {
    /// "classic" or "classic_easy". A remote section without it overrides nothing.
    std::optional<std::string> ModeType;
    /// Reads as empty where a mode is chosen; without it no mode lays its prices over the configured ones.
    std::optional<GameModeSettings> EasyGameModeConfig;
    GameModeSettings ClassicGameModeConfig;

    void Keys(auto& key) {
        key("ModeType", ModeType);
        key("EasyGameModeConfig", EasyGameModeConfig);
        key("ClassicGameModeConfig", ClassicGameModeConfig);
    }
};
using IGameModeModelConfig = ConfigSection<GameModeConfig>;

} // namespace Corvantis::Tessary

// A game mode varies the rules by configuration: level times, the level after the first, starting boosts and prices.
#pragma once

#include "core/config/game_mode_config.h"
#include "helmsa/mutable.h"

#include <memory>
#include <vector>

namespace Corvantis::Tessary {

enum class GameModeType { None, Classic, Easy };

class IGameModeModel {
public:
    virtual ~IGameModeModel() = default;

    /// None until a configuration has arrived. `ModeType` is already up to date when this notifies.
    virtual Helmsa::IBindable<std::shared_ptr<const GameModeConfig>> Config() const = 0;
    virtual Helmsa::IBindable<GameModeType> ModeType() const = 0;
    /// The active mode's section of the configuration; an empty one when no mode is active.
    virtual const GameModeSettings& Settings() const = 0;
};

class IGameModeService {
public:
    virtual ~IGameModeService() = default;

    /// Takes the shipped configuration, unless the remote one has named a mode.
    virtual void Init() = 0;
    virtual bool IsEasyModeActive() const = 0;
    virtual bool IsClassicModeActive() const = 0;
    /// Cut to whole seconds, then multiplied.
    virtual float GetCorrectLevelTime(float levelTime) const = 0;
    virtual std::vector<GameModeBoosterConfig> GetBoosters() const = 0;
    /// Takes and gives a file number: a mode may skip the files that follow the first two.
    virtual int GetLevelAfterFirst(int currentLevel) const = 0;
};

} // namespace Corvantis::Tessary

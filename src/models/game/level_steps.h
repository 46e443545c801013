// The jobs into which the level run is split. Only the run itself uses them; others go through `IGameService`.
#pragma once

#include "helmsa/promise.h"
#include "models/game/level_content.h"
#include "models/levels/levels.h"

namespace Corvantis::Tessary {

/// Chooses what lies on the field, loads it and creates it.
class IFieldBuilder {
public:
    virtual ~IFieldBuilder() = default;

    virtual LevelContent ChooseContent(const Level& level, int levelNumber) = 0;
    /// Yields the content less the special items that could not be loaded.
    virtual Helmsa::Promise<LevelContent> LoadContent(LevelContent content) = 0;
    /// Needs the field open, for its borders.
    virtual void CreateItems(const LevelContent& content, int levelNumber) = 0;
    /// After the level: what it loaded goes when the main screen next opens. Until then the field may still show it,
    /// and a level started again may use it.
    virtual void ReleaseContent() = 0;
};

class ILevelStart {
public:
    virtual ~ILevelStart() = default;

    /// Everything from the transition screen to the first moment of play. A failure undoes nothing.
    virtual Helmsa::Promise<> Run(LevelTuplePtr levelTuple) = 0;
};

/// What happens by itself in the first seconds of play: pregame boosts fire, boost items drop, and are explained.
class IOpeningBoosts {
public:
    virtual ~IOpeningBoosts() = default;

    virtual void Start(int levelNumber) = 0;
};

/// The clean-up that a win, a loss and a quit share.
class ILevelEnd {
public:
    virtual ~ILevelEnd() = default;

    /// From the moment the field is built until `EndGame`, also while the level is decided.
    virtual bool IsLevelRunning() const = 0;
    /// The level's time less the time left, so added time shortens it. Zero between levels.
    virtual float GetGameTime() const = 0;
    /// Ends the level's scope too.
    virtual void EndGame() = 0;
};

class ILevelQuit {
public:
    virtual ~ILevelQuit() = default;

    virtual Helmsa::Promise<> Run() = 0;
};

/// Keeps `IGameModel::BannerAvailable`, by which the field and the HUD leave room for the banner.
class ILevelBanner {
public:
    virtual ~ILevelBanner() = default;

    /// Available if the ad service has a banner and the player has reached the level from which they are shown.
    virtual void ApplyAdRules() = 0;
    /// Available only if one is on screen now.
    virtual void FollowScreen() = 0;
};

} // namespace Corvantis::Tessary

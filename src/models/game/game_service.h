// One level, from the request to play it to the way back to the main screen.
#pragma once

#include "helmsa/promise.h"

#include <memory>

namespace Corvantis::Tessary {

struct LevelTuple;

class IGameService {
public:
    virtual ~IGameService() = default;

    virtual Helmsa::Promise<> Initialize() = 0;

    virtual bool CanPlay(bool checkLives) const = 0;
    /// Takes a life, builds the field and yields true once the player may tap. False, with nothing changed, when no
    /// life can be taken, whether or not they were checked.
    virtual Helmsa::Promise<bool> StartGame(std::shared_ptr<const LevelTuple> levelTuple, bool checkLives) = 0;
    virtual Helmsa::Promise<bool> StartGameOnCurrentLevel(bool checkLives) = 0;

    /// Brings the banner back, where the ad rules allow one, when a lost level goes on.
    virtual void ShowBanner() = 0;
    /// The player gives up a lost level. The field stays on screen.
    virtual void LoseGame() = 0;
    /// Ends the level if it still runs and leaves it. Calls made meanwhile share the one promise.
    virtual Helmsa::Promise<> QuitGame() = 0;
};

} // namespace Corvantis::Tessary

// The record sent at the start and the end of every level: what the player had, and what they used.
#pragma once

#include <memory>

namespace Corvantis::Tessary {

struct LevelTuple;

/// Each of the three ends follows a `StartLevel`. Game time is in seconds.
class ILevelActionAnalyticsHelper {
public:
    virtual ~ILevelActionAnalyticsHelper() = default;

    virtual void StartLevel(std::shared_ptr<const LevelTuple> level, int levelGlobalDifficulty) = 0;
    virtual void LoseLevel(float gameTime) = 0;
    virtual void WinLevel(int starsCount, float gameTime, int portalItemsCollected) = 0;
    virtual void ExitLevel(float gameTime) = 0;
};

} // namespace Corvantis::Tessary

// How hard a level is for this player: which variant is played, and how full its field is.
#pragma once

namespace Corvantis::Tessary {

/// Every level comes in so many variants: easy and normal.
inline constexpr int GlobalDifficultiesCount = 2;

class ILevelDifficultyService {
public:
    virtual ~ILevelDifficultyService() = default;

    /// The variant of the current level to play. It starts at the hardest and steps down as losses add up.
    virtual int GetGlobalDifficulty() const = 0;

    /// What the field's counts are multiplied by. The first call after the tracked levels chooses the player's group.
    virtual float GetDifficultyMultiplier() = 0;
};

} // namespace Corvantis::Tessary

// Red Eduz: wins in a row put boost items on the next level's field.
#pragma once

#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

class IWinRushModel {
public:
    static constexpr int MaxStreak = 3;

    virtual ~IWinRushModel() = default;

    /// From the level after both field boosts have been met.
    virtual Helmsa::IBindable<bool> IsAvailable() const = 0;
    /// It is 0 during a level: the start spends it, and only a win brings it back.
    virtual Helmsa::IBindable<int> RushStreak() const = 0;
    virtual int LastSeenStreak() const = 0;
};

class IWinRushService {
public:
    virtual ~IWinRushService() = default;

    virtual void InitRushData() = 0;
    /// Counts a won level.
    virtual void UpgradeStreak() = 0;
    /// Spends the streak on boost items for the open field.
    virtual void ApplyRushBonus() = 0;
    virtual void UpdateLastSeenStreak() = 0;
};

} // namespace Corvantis::Tessary

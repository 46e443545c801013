// Red Eduz: wins in a row put boost items on the next level's field.
#pragma once

#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

class IWinRushModel {
public:
    virtual ~IWinRushModel() = default;

    virtual Helmsa::IBindable<int> RushStreak() const = 0;
};

class IWinRushService {
public:
    virtual ~IWinRushService() = default;

    virtual void InitRushData() = 0;
    /// Counts a won level.
    virtual void UpgradeStreak() = 0;
    /// Spends the streak on boost items for the open field.
    virtual void ApplyRushBonus() = 0;
};

} // namespace Corvantis::Tessary

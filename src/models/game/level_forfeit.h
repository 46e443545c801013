// What giving up a level costs in the live events, whether it was lost or left.
#pragma once

namespace Corvantis::Tessary {

class ILevelForfeit {
public:
    virtual ~ILevelForfeit() = default;

    /// Whether a race or a plane rush is running, so that the player should be warned first.
    virtual bool IsAnythingAtStake() const = 0;
    /// The bots move on and the player's streaks end. Call it once for each level given up.
    virtual void IncreaseEvents() = 0;
};

} // namespace Corvantis::Tessary

// The fan and the freeze: boosts that hold a state of the field for a while.
#pragma once

namespace Corvantis::Tessary {

/// Runs may overlap: the state lasts until the last of them has ended, or until the level does.
class ITimedBoosts {
public:
    virtual ~ITimedBoosts() = default;

    virtual void Blow() = 0;
    /// The seconds do not run while a popup is open.
    virtual void Freeze(float seconds) = 0;
};

} // namespace Corvantis::Tessary

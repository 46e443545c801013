// Quick triples charge a meter; a full meter drops a disco ball, which clears items that are no goal.
#pragma once

#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

enum class DiscoBallStateType {
    /// Switched off by the configuration.
    Closed,
    /// Below the unlock level.
    Lock,
    Available,
    Cooldown,
};

class IDiscoBallModel {
public:
    virtual ~IDiscoBallModel() = default;

    virtual Helmsa::IBindable<DiscoBallStateType> StateType() const = 0;
    /// The meter: full at 1, and not capped.
    virtual Helmsa::IBindable<float> MergePercent() const = 0;
    /// The seconds left of `Cooldown`.
    virtual Helmsa::IBindable<float> CooldownProgress() const = 0;
    virtual int UnlockLevel() const = 0;
    /// How many triples a ball removes at most.
    virtual int TargetsCount() const = 0;
    virtual float Cooldown() const = 0;
};

class IDiscoBallService {
public:
    virtual ~IDiscoBallService() = default;

    virtual void Init() = 0;
    /// Drops a ball if the meter is full. The HUD calls it when its bar has caught up with the meter.
    virtual void TryCreateDiscoBall() = 0;
    /// Empties the meter and ends the cooldown; the HUD calls it as it closes.
    virtual void ResetProgression() = 0;
    /// Drops a ball whatever the meter says, and leaves the meter alone.
    virtual void CreateTutorialDiscoBall() = 0;
};

} // namespace Corvantis::Tessary

// The plane rush: the player against forty-nine bots, moved by the tickets that wins earn.
#pragma once

#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

enum class PlaneRushStateType { Closed, Available, ReadyToStart, InProcess, Finished };

class IPlaneRushService {
public:
    virtual ~IPlaneRushService() = default;

    virtual void Init() = 0;
    /// Counts a won level.
    virtual void ApplyProgressLevel() = 0;
    virtual void CalculateEnemyTickets() = 0;
    virtual void ResetTicketsMultiplier() = 0;
    virtual Helmsa::IBindable<PlaneRushStateType> StateType() const = 0;
};

} // namespace Corvantis::Tessary

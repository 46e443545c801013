// A player who has stopped tapping is shown three items that would make a triple.
#pragma once

#include "helmsa/event.h"

namespace Corvantis::Tessary {

/// Measures the time without input, on every screen.
class IIdleService {
public:
    virtual ~IIdleService() = default;

    /// Once for each idle period.
    Helmsa::Event<> IdleStarted;
    Helmsa::Event<> IdleStopped;

    /// Starts the count afresh, as any touch or key does.
    virtual void StopIdling() = 0;
};

class IIngameHintsService {
public:
    virtual ~IIngameHintsService() = default;

    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool isActive) = 0;
    virtual void StartGame() = 0;
    virtual void EndGame() = 0;
};

} // namespace Corvantis::Tessary

// The main screen's hold on the shared work queue, and what it puts there.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

class ILobbyQueue {
public:
    virtual ~ILobbyQueue() = default;

    /// Stops the queue until the next `Run`: nothing of the lobby's may appear over another screen.
    virtual void Hold() = 0;
    /// Queues every feature's step and lets the queue go. Succeeds when all that was queued ahead has been shown, and
    /// is cancelled when `screen` ends first.
    virtual Helmsa::Promise<> Run(Helmsa::Scope screen) = 0;
};

} // namespace Corvantis::Tessary

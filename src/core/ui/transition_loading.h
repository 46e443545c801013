// The leaf curtain that hides a change of scene.
#pragma once

#include "helmsa/event.h"
#include "helmsa/promise.h"

namespace Corvantis::Tessary {

/// Calls take effect in the order made.
class ITransitionLoadingService {
public:
    virtual ~ITransitionLoadingService() = default;

    /// Raised by every `CompleteLoading` when its turn comes, even with the curtain open.
    Helmsa::Event<> LoadingCompletionStarted;

    /// Succeeds when the screen is covered.
    virtual Helmsa::Promise<> StartLoading() = 0;
    /// Succeeds when it is clear again.
    virtual Helmsa::Promise<> CompleteLoading() = 0;
};

} // namespace Corvantis::Tessary

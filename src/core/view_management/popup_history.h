// Only one popup stands at a time, so one that leads to another is replaced by it. This brings it back afterwards.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

class IPopupHistory {
public:
    virtual ~IPopupHistory() = default;

    /// Reopens, with its payload, the popup that led to the one that has just closed. Without one it does nothing.
    virtual Helmsa::Promise<> OpenPrevious() = 0;
};

} // namespace Corvantis::Tessary

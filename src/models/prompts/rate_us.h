// Asks for a rating after a run of wins. A good one leads to the store page, a poor one to the feedback mail.
#pragma once

#include "helmsa/promise.h"

namespace Corvantis::Tessary {

/// The prompt comes once in a run at most, and never again after the store page or the mail.
class IRateUsService {
public:
    virtual ~IRateUsService() = default;

    /// Shows the popup if it is due, and ends when it is gone.
    virtual Helmsa::Promise<> RateTheApp() = 0;
    /// True when that many stars were enough to open the store page.
    virtual bool TrySendEstimate(int estimate) = 0;
    virtual void OpenContactUs() = 0;
};

} // namespace Corvantis::Tessary

// WinX: a timed path of wins in a row, with checkpoints and chests.
#pragma once

#include "models/meta_events/meta_event_service.h"

namespace Corvantis::Tessary {

class WinX;

class IWinXService : public IMetaEventService<WinX> {
public:
    /// Counts a won level; nothing while no event runs.
    virtual void IncreaseWin() = 0;
    /// Falls back to the last checkpoint.
    virtual void Reset() = 0;
};

} // namespace Corvantis::Tessary

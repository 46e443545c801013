// WinX: a timed path of wins in a row, with checkpoints and chests.
#pragma once

namespace Corvantis::Tessary {

class IWinXService {
public:
    virtual ~IWinXService() = default;

    virtual void Init() = 0;
    /// Counts a won level; nothing while no event runs.
    virtual void IncreaseWin() = 0;
    /// Falls back to the last checkpoint.
    virtual void Reset() = 0;
};

} // namespace Corvantis::Tessary

// A span of real time in which something is free or infinite. It runs on while the game is closed.
#pragma once

#include "core/time/stored_timer.h"

namespace Corvantis::Tessary {

class TimedWindow : public Helmsa::Owner {
public:
    TimedWindow(IStorageModel& storage, ITimeManager& time, std::string key);

    /// Already up to date when `End` notifies.
    Helmsa::IBindable<bool> IsOpen() const { return _isOpen; }
    Helmsa::IBindable<std::optional<Ticks>> End() const { return _end.DueUtc(); }

    /// Restores the stored window, and closes it if it has ended meanwhile.
    void Load() { _end.Load(); }

    /// Moves the end of an open window on, or opens one from now.
    void Extend(float seconds);

private:
    ITimeManager& _time;
    StoredTimer _end;
    Helmsa::Mutable<bool> _isOpen{false};
};

} // namespace Corvantis::Tessary

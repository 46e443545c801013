// A span of real time in which something is free or infinite. It runs on while the game is closed.
#pragma once

#include "core/time/stored_timer.h"

namespace Corvantis::Tessary {

class TimedWindow : public Helmsa::Owner {
public:
    /// The end is stored as a `StoredTimer` is.
    TimedWindow(IStorageModel& storage, ITimeManager& time, std::string key, std::string noneText = {});

    /// Already up to date when `End` notifies.
    Helmsa::IBindable<bool> IsOpen() const { return _isOpen; }
    Helmsa::IBindable<std::optional<Ticks>> End() const { return _end.DueUtc(); }

    /// Restores the stored window, and closes it if it has ended meanwhile. One that reaches further ahead than was
    /// left of it when last seen, as after the clock was set back, ends that long from now.
    void Load();

    /// Moves the end of an open window on, or opens one from now; a negative span moves it back. A span that is no
    /// number leaves the window as it is, and one that reaches past the first or the last date ends there.
    void Extend(float seconds);

private:
    void Close();
    /// Stores what is left, and again a minute later while the window is open.
    void KeepWhatIsLeft();

    IStorageModel& _storage;
    ITimeManager& _time;
    /// What was left of the window when it was last seen, at most a minute ago.
    std::string _lengthKey;
    StoredTimer _end;
    Helmsa::Mutable<bool> _isOpen{false};
    Helmsa::Lifetime _ticking;
};

} // namespace Corvantis::Tessary

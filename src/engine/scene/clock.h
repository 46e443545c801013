// The one source of time. Device time, real time and game time all derive from it.
#pragma once

#include <chrono>

namespace Engine {

class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::sys_time<Duration>;

    virtual ~Clock() = default;

    /// The device's date and time. It jumps when the player sets it.
    virtual TimePoint UtcNow() const = 0;
    /// Time since the clock was made. It never goes back, and goes on while the game is suspended.
    virtual Duration Elapsed() const = 0;

    double ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }
};

class SystemClock final : public Clock {
public:
    SystemClock();

    TimePoint UtcNow() const override;
    Duration Elapsed() const override;

private:
    Duration _start;
};

/// Stands still until it is moved.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(TimePoint start) : _start(start) {}

    TimePoint UtcNow() const override { return _start + _elapsed; }
    Duration Elapsed() const override { return _elapsed; }

    void Advance(double seconds) { _elapsed += std::chrono::round<Duration>(std::chrono::duration<double>(seconds)); }
    /// Sets the date as a player would: no time elapses.
    void SetUtcNow(TimePoint now) { _start = now - _elapsed; }

private:
    TimePoint _start;
    Duration _elapsed{};
};

} // namespace Engine

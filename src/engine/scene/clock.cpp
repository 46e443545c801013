// The only place that reads the system's time.
#include "engine/scene/clock.h"

#include <ctime>

namespace Engine {
namespace {

// Unlike the standard steady clock, this one counts the time that the machine sleeps.
Clock::Duration SinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

SystemClock::SystemClock() : _start(SinceBoot()) {}

Clock::TimePoint SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

Clock::Duration SystemClock::Elapsed() const {
    return SinceBoot() - _start;
}

} // namespace Engine

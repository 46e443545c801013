// The order of a frame, and the waits that end in it.
#include "engine/scene/scheduler.h"

#include "helmsa/logger.h"

#include <algorithm>

namespace Engine {
namespace {

using Helmsa::Logger;

// Sixty frames must make a second, although each is rounded.
constexpr double TimeTolerance = 1e-5;

} // namespace

// Advances time and runs the phases of a frame in a fixed order, with due waits ending between the
// fixed steps and the per-frame events. A delay is a condition on the time, kept in `_waits`
// beside a promise that succeeds once the condition holds. An ending scope cancels the promise
// through its ticket, and a finished wait withdraws that ticket.
Scheduler::Scheduler(const Clock& clock) : _clock(clock), _lastFrame(clock.Elapsed()) {}

Scheduler::~Scheduler() {
    // Only unhooks the waits from their scopes; cancelling them is left to CancelWaits.
    for (const Wait& wait : _waits)
        wait.Scope.Withdraw(wait.Ticket);
}

Helmsa::Promise<> Scheduler::Delay(Helmsa::Scope scope, double gameSeconds) {
    return WaitUntil(scope, [this, due = _gameTime + gameSeconds - TimeTolerance] { return _gameTime >= due; });
}

Helmsa::Promise<> Scheduler::DelayRealtime(Helmsa::Scope scope, double realSeconds) {
    return WaitUntil(scope, [this, due = RealTime() + realSeconds - TimeTolerance] { return RealTime() >= due; });
}

Helmsa::Promise<> Scheduler::NextFrame(Helmsa::Scope scope) {
    return WaitUntil(scope, [] { return true; });
}

Helmsa::Promise<> Scheduler::WaitUntil(Helmsa::Scope scope, std::function<bool()> condition) {
    const Helmsa::ControllablePromise<> done;
    const auto ticket = scope.OnEnd([done] { done.Cancel(); });
    // The frame number keeps a wait made in frame 5 from ending before frame 6, even if its
    // condition already holds.
    _waits.push_back({scope, ticket, _frameCount, std::move(condition), done});
    return done;
}

void Scheduler::After(Helmsa::Scope scope, double gameSeconds, std::function<void()> action) {
    Delay(scope, gameSeconds).OnSuccess(scope, std::move(action));
}

void Scheduler::RunFrame() {
    AdvanceTime();
    // Taken once, so a handler that changes the time scale doesn't alter the step of later phases
    // in this frame.
    const float deltaTime = DeltaTime();
    Logger::Guard([&] { TimeAdvanced(); });
    Logger::Guard([&] { FrameBegan(); });
    RunFixedSteps();
    EndDueWaits();
    Logger::Guard([&] { EveryFrame(deltaTime); });
    Logger::Guard([&] { Animate(deltaTime); });
    Logger::Guard([&] { AfterFrame(deltaTime); });
    Logger::Guard([&] { Settle(); });
    Logger::Guard([&] { FrameEnded(); });
}

void Scheduler::CancelWaits() {
    for (const Wait& wait : _waits)
        Logger::Guard([&] { wait.Done.Cancel(); });
}

// A stall of 0.5 s counts as 0.1; at time scale 0.5 that adds 0.05 to the game time, which pays
// for two fixed steps of 0.02 and leaves 0.01 owed.
void Scheduler::AdvanceTime() {
    const Clock::Duration now = _clock.Elapsed();
    _realDeltaTime = std::chrono::duration<float>(now - _lastFrame).count();
    _unscaledDeltaTime = std::min(_realDeltaTime, MaxDeltaTime);
    _lastFrame = now;
    _gameTime += DeltaTime();
    _fixedTimeOwed += DeltaTime();
    ++_frameCount;
}

void Scheduler::RunFixedSteps() {
    while (_fixedTimeOwed >= FixedDeltaTime) {
        _fixedTimeOwed -= FixedDeltaTime;
        Logger::Guard([&] { FixedStep(FixedDeltaTime); });
        Logger::Guard([&] { PhysicsStep(FixedDeltaTime); });
    }
}

void Scheduler::EndDueWaits() {
    // Waits are appended in order of frame, so the first one from this frame ends the loop. A list
    // keeps `wait` valid while a continuation adds more.
    for (auto wait = _waits.begin(); wait != _waits.end() && wait->Frame < _frameCount;) {
        Logger::Guard([&] {
            try {
                if (!wait->Done.IsPending() || !wait->IsDue())
                    return;
            } catch (...) {
                return wait->Done.Fail(std::current_exception());
            }
            // Stands outside the try, so an exception from a continuation isn't taken for one of
            // the condition. The condition may itself have ended the promise, hence TrySuccess.
            wait->Done.TrySuccess();
        });
        if (wait->Done.IsPending()) {
            ++wait;
        } else {
            wait->Scope.Withdraw(wait->Ticket);
            wait = _waits.erase(wait);
        }
    }
}

} // namespace Engine

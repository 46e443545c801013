// Stops waiting for a slow task without stopping the task.
#pragma once

#include "engine/scene/scheduler.h"
#include "helmsa/promise_tool.h"

#include <optional>

namespace Corvantis::Tessary {

/// True when `task` succeeds within that much game time, false when it does not end in time. A failure in time is
/// passed on; a later one is dropped.
Helmsa::Promise<bool> SoftTimeout(Engine::Scheduler& scheduler, Helmsa::Promise<> task, int milliseconds);

/// Throws what made a task that has ended fail, as it was thrown, or the cancellation of a cancelled one.
template <class T>
void RethrowFailure(const Helmsa::Promise<T>& task) {
    std::exception_ptr failure;
    task.OnFail([&failure](const std::exception_ptr& error) { failure = error; });
    if (failure)
        std::rethrow_exception(failure);
    task.ThrowIfFailed();
}

/// The same with the task's result, which is empty after a time-out.
template <class T>
Helmsa::Promise<std::optional<T>> SoftTimeout(Engine::Scheduler& scheduler, Helmsa::Promise<T> task, int milliseconds) {
    const Helmsa::Promise<bool> inTime = SoftTimeout(scheduler, Helmsa::Wrap(task), milliseconds);
    co_await Helmsa::Ended(inTime);
    RethrowFailure(inTime);
    if (*inTime.TryGetResult())
        co_return task.TryGetResult();
    co_return std::nullopt;
}

} // namespace Corvantis::Tessary

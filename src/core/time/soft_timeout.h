// Stops waiting for a slow task without stopping the task.
#pragma once

#include "engine/scene/scheduler.h"
#include "helmsa/promise_tool.h"

#include <optional>

namespace Corvantis::Tessary {

/// True when `task` succeeds within that much game time, false when it does not end in time. A failure in time is
/// passed on; a later one is dropped.
Helmsa::Promise<bool> SoftTimeout(Engine::Scheduler& scheduler, Helmsa::Promise<> task, int milliseconds);

/// The same with the task's result, which is empty after a time-out.
template <class T>
Helmsa::Promise<std::optional<T>> SoftTimeout(Engine::Scheduler& scheduler, Helmsa::Promise<T> task, int milliseconds) {
    if (co_await SoftTimeout(scheduler, Helmsa::Wrap(task), milliseconds))
        co_return task.TryGetResult();
    co_return std::nullopt;
}

} // namespace Corvantis::Tessary

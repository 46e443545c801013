// The race between a task and its time limit.
#include "core/time/soft_timeout.h"

namespace Corvantis::Tessary {

Helmsa::Promise<bool> SoftTimeout(Engine::Scheduler& scheduler, Helmsa::Promise<> task, int milliseconds) {
    const Helmsa::Lifetime waiting;
    co_await Helmsa::PromiseTool::AwaitAny({task, scheduler.Delay(waiting, milliseconds / 1000.0)});
    if (task.IsPending()) {
        task.OnFail([](const std::exception_ptr&) {});
        co_return false;
    }
    RethrowFailure(task);
    co_return true;
}

} // namespace Corvantis::Tessary

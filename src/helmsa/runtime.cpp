/*
 * Chains a thread's runtimes through `_outer`, discards live coroutine frames on halt and passes
 * log entries to handlers.
 */
#include "helmsa/runtime.h"

#include "helmsa/detail/coroutine_frame.h"

#include <utility>

namespace Helmsa {
namespace {

thread_local Runtime* current = nullptr;

} // namespace

Runtime::Runtime() : _outer(std::exchange(current, this)) {}

Runtime::~Runtime() {
    Halt();
    // Any order of destruction works, but only on the constructing thread: with A, B and C made in
    // turn, destroying B links C to A.
    Runtime** link = &current;
    while (*link != this)
        link = &(*link)->_outer;
    *link = _outer;
}

Runtime* Runtime::Current() {
    return current;
}

void Runtime::Halt() {
    // Set first, so whatever Discard sets off already finds the runtime halted.
    _halted = true;
    while (_newestFrame)
        _newestFrame->Discard();
}

int Runtime::CoroutineCount() const {
    int count = 0;
    for (const CoroutineFrame* frame = _newestFrame; frame; frame = frame->_older)
        ++count;
    return count;
}

bool Runtime::Deliver(LogLevel level, std::string_view message) {
    if (_delivering || _logged.IsEmpty())
        return false;
    _delivering = true;
    // Guard lets no exception out, so `_delivering` is always reset.
    Logger::Guard([&] { _logged(level, std::string(message)); });
    _delivering = false;
    return true;
}

} // namespace Helmsa

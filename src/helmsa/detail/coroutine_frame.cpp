#include "helmsa/detail/coroutine_frame.h"

#include "helmsa/runtime.h"

#include <algorithm>
#include <utility>

namespace Helmsa {

CoroutineFrame::CoroutineFrame(std::shared_ptr<PromiseState> state)
    : _state(std::move(state)), _runtime(Runtime::Current()) {
    if (!_runtime)
        return;
    _older = std::exchange(_runtime->_newestFrame, this);
    if (_older)
        _older->_newer = this;
}

CoroutineFrame::~CoroutineFrame() {
    if (!_runtime)
        return;
    (_newer ? _newer->_older : _runtime->_newestFrame) = _older;
    if (_older)
        _older->_newer = _newer;
}

void CoroutineFrame::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const Cancelled&) {
        _outcome = Outcome::Cancelled;
    } catch (...) {
        _outcome = Outcome::Failed;
        _error = std::current_exception();
    }
}

bool CoroutineFrame::WaitFor(PromiseState& awaited) {
    if (awaited.IsCompleted() || IsCancelled())
        return false;
    _awaited = &awaited;
    _awaitedPlace = awaited.Finally([this] { Resume(); });
    for (Tie& tie : _scopes)
        tie.ticket = tie.scope.OnEnd([this] { Resume(); });
    return true;
}

void CoroutineFrame::ThrowIfCancelled() const {
    if (IsCancelled())
        throw Cancelled{};
}

bool CoroutineFrame::IsCancelled() const {
    return std::ranges::any_of(_scopes, [](const Tie& tie) { return tie.scope.IsEnded(); });
}

void CoroutineFrame::StopWaiting() {
    if (_awaited)
        std::exchange(_awaited, nullptr)->Forget(_awaitedPlace);
    for (Tie& tie : _scopes)
        tie.scope.Withdraw(std::exchange(tie.ticket, 0));
}

void CoroutineFrame::Resume() {
    StopWaiting();
    _wasResumed = true;
    _handle.resume();
    if (_handle.done())
        Finish();
}

// The final suspension may not throw. A body that never waited has no callbacks yet, so it can finish there; any
// other finishes in Resume, from where a callback's exception reaches whoever completed the awaited promise.
void CoroutineFrame::OnBodyEnded() noexcept {
    if (!_wasResumed)
        Finish();
}

// The frame goes before the promise settles: whoever awaits it must find the body's guards already undone.
void CoroutineFrame::Finish() {
    const auto object = std::move(_object);
    const auto state = std::move(_state);
    const auto error = std::move(_error);
    const Outcome outcome = _outcome;
    _handle.destroy();
    state->Settle(outcome, error);
}

void CoroutineFrame::Discard() {
    StopWaiting();
    _outcome = Outcome::Cancelled;
    Finish();
}

} // namespace Helmsa

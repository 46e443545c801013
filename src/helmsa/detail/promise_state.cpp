/*
 * Settles a promise once and tells those who wait for it. Settle fixes the outcome, runs the
 * callbacks registered for it, marks the state completed and then runs the finally callbacks. A
 * callback registered after its stage has been reached runs at once instead of being stored.
 */
#include "helmsa/detail/promise_state.h"

#include "helmsa/runtime.h"

#include <utility>

namespace Helmsa {

PromiseState::~PromiseState() {
    if (_error && !_errorTaken)
        Logger::LogException(_error);
}

const std::exception_ptr& PromiseState::TakeError() {
    _errorTaken = true;
    return _error;
}

void PromiseState::RequirePending() const {
    if (_outcome != Outcome::Pending)
        throw std::logic_error("Promise is already completed!");
}

void PromiseState::Settle(Outcome outcome, std::exception_ptr error) {
    RequirePending();
    _outcome = outcome;
    _error = std::move(error);

    // When the runtime is halted the callbacks are dropped, yet the outcome is still recorded.
    const bool halted = Runtime::Current() && Runtime::Current()->IsHalted();
    std::exception_ptr firstThrown;
    const auto run = [&](const Callback& callback) {
        try {
            if (callback && !halted)
                callback();
        } catch (...) {
            if (firstThrown)
                Logger::LogException(std::current_exception());
            else
                firstThrown = std::current_exception();
        }
    };

    for (const auto& [wanted, callback] : std::exchange(_outcomeCallbacks, {}))
        if (wanted == outcome)
            run(callback);
    // Set before the loop, so a Finally call made inside a callback runs at once and cannot grow
    // the vector being walked.
    _completed = true;
    // In place, so that a waiter which an earlier one cancels can still be forgotten.
    for (Callback& callback : _finallyCallbacks)
        run(std::exchange(callback, nullptr));
    _finallyCallbacks.clear();

    if (firstThrown)
        std::rethrow_exception(firstThrown);
}

void PromiseState::OnOutcome(Outcome wanted, Callback callback) {
    if (_outcome == Outcome::Pending)
        _outcomeCallbacks.emplace_back(wanted, std::move(callback));
    else if (_outcome == wanted)
        callback();
}

std::size_t PromiseState::Finally(Callback callback) {
    const std::size_t place = _finallyCallbacks.size();
    if (_completed)
        callback();
    else
        _finallyCallbacks.push_back(std::move(callback));
    // After completion this is the size of a list that no longer grows, so Forget ignores it.
    return place;
}

// Blanks the slot instead of erasing it: after Forget(0), the callback at place 1 is still at 1.
void PromiseState::Forget(std::size_t place) {
    if (place < _finallyCallbacks.size())
        _finallyCallbacks[place] = nullptr;
}

void PromiseState::ThrowUnlessSucceeded(const char* message) {
    // A pending promise passes through here without an exception.
    if (_outcome == Outcome::Failed)
        throw PromiseFailed(message, TakeError());
    if (_outcome == Outcome::Cancelled)
        throw Cancelled{};
}

PromiseControl::~PromiseControl() {
    if (_state->GetOutcome() == Outcome::Pending)
        Logger::Guard([this] { _state->Settle(Outcome::Cancelled); });
}

} // namespace Helmsa

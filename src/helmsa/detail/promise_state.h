// The state that all handles of one promise share, without the result's type.
#pragma once

#include "helmsa/errors.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace Helmsa {

enum class Outcome { Pending, Succeeded, Failed, Cancelled };

class PromiseState {
public:
    using Callback = std::function<void()>;

    PromiseState() = default;
    PromiseState(const PromiseState&) = delete;
    PromiseState& operator=(const PromiseState&) = delete;
    /// Logs a failure that nobody looked at.
    ~PromiseState();

    Outcome GetOutcome() const { return _outcome; }
    /// Still false inside outcome callbacks, true from the first finally callback on.
    bool IsCompleted() const { return _completed; }
    const std::exception_ptr& TakeError();

    void RequirePending() const;
    /// Runs the outcome callbacks, then the finally callbacks. If some throw, all still run and the first exception
    /// reaches the caller, who must keep this state alive for the call.
    void Settle(Outcome outcome, std::exception_ptr error = nullptr);

    void OnOutcome(Outcome wanted, Callback callback);
    /// Returns a place for Forget.
    std::size_t Finally(Callback callback);
    void Forget(std::size_t place);

    /// Throws PromiseFailed with that message, or Cancelled, if that is the outcome.
    void ThrowUnlessSucceeded(const char* message);

private:
    std::vector<std::pair<Outcome, Callback>> _outcomeCallbacks;
    std::vector<Callback> _finallyCallbacks;
    std::exception_ptr _error;
    Outcome _outcome = Outcome::Pending;
    bool _completed = false;
    bool _errorTaken = false;
};

template <class T>
struct ResultState : PromiseState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
};

/// Shared by everyone who could still complete a promise. When the last of them lets go, a pending promise is
/// cancelled, so nothing waits for what can no longer happen.
class PromiseControl {
public:
    explicit PromiseControl(std::shared_ptr<PromiseState> state) : _state(std::move(state)) {}
    PromiseControl(const PromiseControl&) = delete;
    PromiseControl& operator=(const PromiseControl&) = delete;
    ~PromiseControl();

private:
    std::shared_ptr<PromiseState> _state;
};

} // namespace Helmsa

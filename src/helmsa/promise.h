// The one type for anything that ends later: a handle on shared state, and the return type of coroutines.
//
// A coroutine starts at once and resumes inside the call that completes what it awaits. Its parameters go by value,
// and it is never a capturing lambda. See CoroutineFrame::Adopt for what keeps it alive and what cancels it.
#pragma once

#include "helmsa/detail/coroutine_frame.h"

namespace Helmsa {

template <class T>
class PromiseAwaiter;
template <class T>
class PromiseFrame;

/// Ends once: succeeded, failed or cancelled. A failure that nobody awaits or handles is logged.
template <class T = void>
class Promise {
public:
    using promise_type = PromiseFrame<T>;

    /// No promise at all: it tests false, is not pending, and cannot be awaited.
    Promise() = default;
    explicit Promise(std::shared_ptr<ResultState<T>> state) : _state(std::move(state)) {}

    explicit operator bool() const { return _state != nullptr; }
    bool operator==(const Promise&) const = default;

    bool IsPending() const { return Is(Outcome::Pending); }
    bool IsSucceeded() const { return Is(Outcome::Succeeded); }
    bool IsFailed() const { return Is(Outcome::Failed); }
    bool IsCancelled() const { return Is(Outcome::Cancelled); }
    /// Turns true after the outcome callbacks and before the finally callbacks.
    bool IsCompleted() const { return _state && _state->IsCompleted(); }

    /// Each callback runs at once if its moment has passed, and not at all once `scope` has ended.
    template <class Callback>
    Promise OnSuccess(Scope scope, Callback callback) const {
        Pin()->OnOutcome(Outcome::Succeeded, [scope, callback, state = _state.get()]() mutable {
            if (scope.IsEnded())
                return;
            if constexpr (std::is_invocable_v<Callback&>)
                callback();
            else
                callback(*state->result);
        });
        return *this;
    }

    Promise OnFail(Scope scope, std::function<void(const std::exception_ptr&)> callback) const {
        Pin()->OnOutcome(Outcome::Failed, [scope, callback, state = _state.get()] {
            if (!scope.IsEnded())
                callback(state->TakeError());
        });
        return *this;
    }

    /// Runs on every outcome, in turn with the awaiting coroutines.
    Promise Finally(Scope scope, std::function<void()> callback) const {
        Pin()->Finally([scope, callback] {
            if (!scope.IsEnded())
                callback();
        });
        return *this;
    }

    template <class Callback>
    Promise OnSuccess(Callback callback) const {
        return OnSuccess({}, std::move(callback));
    }
    Promise OnFail(std::function<void(const std::exception_ptr&)> callback) const {
        return OnFail({}, std::move(callback));
    }
    Promise Finally(std::function<void()> callback) const { return Finally({}, std::move(callback)); }

    /// Throws what awaiting would: PromiseFailed around the error, or Cancelled.
    void ThrowIfFailed() const {
        Pin()->ThrowUnlessSucceeded(std::is_void_v<T> ? "Promise failed" : "Promise failed!");
    }

    /// Empty while pending.
    auto TryGetResult() const {
        ThrowIfFailed();
        return _state->result;
    }

    PromiseAwaiter<T> operator co_await() const { return PromiseAwaiter<T>(*this); }

protected:
    friend class PromiseAwaiter<T>;

    /// A callback may drop the handle through which it was reached, so calls go through a copy.
    std::shared_ptr<ResultState<T>> Pin() const {
        if (!_state)
            throw std::logic_error("The promise is empty.");
        return _state;
    }

private:
    bool Is(Outcome outcome) const { return _state && _state->GetOutcome() == outcome; }

    std::shared_ptr<ResultState<T>> _state;
};

/// The completing side. Starts pending; copies share the promise. If the last copy goes while it is still pending,
/// the promise is cancelled.
template <class T = void>
class ControllablePromise : public Promise<T> {
public:
    using Result = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    ControllablePromise()
        : Promise<T>(std::make_shared<ResultState<T>>()), _control(std::make_shared<PromiseControl>(this->Pin())) {}

    /// Success and Fail throw "Promise is already completed!" the second time.
    void Success() const
        requires std::is_void_v<T>
    {
        Success({});
    }

    void Success(Result result) const {
        const auto state = this->Pin();
        state->RequirePending();
        state->result.emplace(std::move(result));
        state->Settle(Outcome::Succeeded);
    }

    void Fail(std::exception_ptr error) const {
        if (!error)
            throw std::invalid_argument("error");
        this->Pin()->Settle(Outcome::Failed, std::move(error));
    }
    void Fail(const std::string& message) const { Fail(std::make_exception_ptr(std::runtime_error(message))); }

    /// For promises that several parties race to complete. True for the one that did.
    bool TrySuccess() const
        requires std::is_void_v<T>
    {
        return TrySuccess({});
    }

    bool TrySuccess(Result result) const {
        if (!this->IsPending())
            return false;
        Success(std::move(result));
        return true;
    }

    /// Does nothing to a promise that has ended.
    void Cancel() const {
        if (this->IsPending())
            this->Pin()->Settle(Outcome::Cancelled);
    }

private:
    std::shared_ptr<PromiseControl> _control;
};

template <class T>
class PromiseAwaiter {
public:
    explicit PromiseAwaiter(Promise<T> promise) : _promise(std::move(promise)) {}

    // Never "ready": only await_suspend sees the frame, whose scopes must be tested even when there is no waiting.
    bool await_ready() const noexcept { return false; }

    template <class Frame>
    bool await_suspend(std::coroutine_handle<Frame> handle) {
        _frame = &handle.promise();
        return _frame->WaitFor(*_promise.Pin());
    }

    T await_resume() const {
        _frame->ThrowIfCancelled();
        _promise.ThrowIfFailed();
        if constexpr (!std::is_void_v<T>)
            return *_promise._state->result;
    }

private:
    Promise<T> _promise;
    CoroutineFrame* _frame = nullptr;
};

template <class T>
class ReturningFrame : public CoroutineFrame {
public:
    void return_value(T value) { static_cast<ResultState<T>&>(*_state).result.emplace(std::move(value)); }

protected:
    using CoroutineFrame::CoroutineFrame;
};

template <>
class ReturningFrame<void> : public CoroutineFrame {
public:
    void return_void() { static_cast<ResultState<void>&>(*_state).result.emplace(); }

protected:
    using CoroutineFrame::CoroutineFrame;
};

template <class T>
class PromiseFrame : public ReturningFrame<T> {
public:
    template <class... Parameters>
    explicit PromiseFrame(Parameters&... parameters) : ReturningFrame<T>(std::make_shared<ResultState<T>>()) {
        this->_handle = std::coroutine_handle<PromiseFrame>::from_promise(*this);
        this->Adopt(parameters...);
    }

    Promise<T> get_return_object() { return Promise<T>(std::static_pointer_cast<ResultState<T>>(this->_state)); }
};

} // namespace Helmsa

// What every coroutine carries: its promise, what keeps its object alive, and the scopes that cancel it.
#pragma once

#include "helmsa/detail/promise_state.h"
#include "helmsa/lifetime.h"

#include <coroutine>

namespace Helmsa {

class Runtime;

class CoroutineFrame {
public:
    struct FinalAwaiter : std::suspend_always {
        CoroutineFrame* frame;
        void await_suspend(std::coroutine_handle<>) const noexcept { frame->OnBodyEnded(); }
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {{}, this}; }
    void unhandled_exception() noexcept;

    /// False when the body should go straight on: `awaited` is complete, or one of the scopes has ended.
    bool WaitFor(PromiseState& awaited);
    void ThrowIfCancelled() const;

protected:
    explicit CoroutineFrame(std::shared_ptr<PromiseState> state);
    ~CoroutineFrame();

    /// `first` is the object of a member coroutine. A shared object is kept alive; any other Owner cancels its
    /// coroutines when it goes. So does every Scope among the parameters.
    template <class First, class... Rest>
    void Adopt(First& first, Rest&... rest) {
        if constexpr (requires { first.weak_from_this(); })
            _object = first.weak_from_this().lock();
        if constexpr (std::is_base_of_v<Owner, First>)
            if (!_object || first.StopsCoroutinesAtEnd())
                _scopes.push_back({Scope(&first)});
        TieTo(first);
        (TieTo(rest), ...);
    }
    void Adopt() {}

    std::shared_ptr<PromiseState> _state;
    std::coroutine_handle<> _handle;

private:
    friend class Runtime;
    struct Tie {
        Scope scope;
        Scope::Ticket ticket = 0;
    };

    template <class Parameter>
    void TieTo(const Parameter& parameter) {
        if constexpr (std::is_same_v<Parameter, Scope>)
            _scopes.push_back({parameter});
    }

    bool IsCancelled() const;
    void StopWaiting();
    void Resume();
    void OnBodyEnded() noexcept;
    void Finish();
    void Discard();

    std::shared_ptr<const void> _object;
    std::vector<Tie> _scopes;
    PromiseState* _awaited = nullptr; // the awaiter in the body keeps it alive
    std::size_t _awaitedPlace = 0;
    std::exception_ptr _error;
    Outcome _outcome = Outcome::Succeeded;
    bool _wasResumed = false;

    Runtime* _runtime;
    CoroutineFrame* _older = nullptr;
    CoroutineFrame* _newer = nullptr;
};

} // namespace Helmsa

// Who owns a binding, a delay or a tween, and when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Helmsa {

class Lifetime;
class Owner;

/// A copyable token of one span of a Lifetime. A default Scope never ends.
class Scope {
public:
    /// Names one OnEnd registration. Zero names none.
    using Ticket = std::uint64_t;

    Scope() = default;
    Scope(const Lifetime& lifetime);
    Scope(const Owner* owner);

    bool IsEnded() const { return _state && _state->ended; }

    /// Runs `action` when the scope ends, newest first, or at once if it has ended already.
    Ticket OnEnd(std::function<void()> action) const;
    /// Takes an action back. Whatever finishes before a long scope does should withdraw, or the actions pile up.
    void Withdraw(Ticket ticket) const;

private:
    friend class Lifetime;
    struct State {
        bool ended = false;
    };
    struct Actions;

    std::shared_ptr<State> _state;
};

/// The owning side of a Scope. Ends when told to and when destroyed.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(Lifetime&&) noexcept = default;
    Lifetime& operator=(Lifetime&& other) noexcept;
    ~Lifetime() { End(); }

    /// Ends everything tied to it so far and begins afresh: scopes taken from now on are alive.
    void End();
    /// Ends it for good: scopes taken from now on have ended too.
    void Close();
    bool IsClosed() const { return _state && _state->ended; }

private:
    friend class Scope;
    static void Finish(std::shared_ptr<Scope::State> state);

    mutable std::shared_ptr<Scope::State> _state; // made when first asked for
};

/// Base of services, view models and components: `this` is the Scope of whatever they start.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    /// Whether member coroutines are cancelled at the end even though they could keep the object alive.
    bool StopsCoroutinesAtEnd() const { return _stopsCoroutines; }

protected:
    ~Owner() = default;

    /// For owners that die before they are freed. Whatever is tied to `this` afterwards ends at once.
    void EndLifetime() { _lifetime.Close(); }
    void StopCoroutinesAtEnd() { _stopsCoroutines = true; }

private:
    friend class Scope;
    Lifetime _lifetime;
    bool _stopsCoroutines = false;
};

/// Runs an action on every way out of a block, including a cancelled coroutine's.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _action(); }

private:
    Action _action;
};

} // namespace Helmsa

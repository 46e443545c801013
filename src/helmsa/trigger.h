// An event that can also be awaited. Each wait ends on the first firing after it began.
#pragma once

#include "helmsa/detail/first_match.h"
#include "helmsa/equality.h"
#include "helmsa/event.h"

namespace Helmsa {

template <class T = void>
class RegularTrigger;

template <>
class RegularTrigger<void> {
public:
    void Trigger() const { _triggered(); }
    Event<>& Triggered() { return _triggered; }

    Promise<> Next();
    PromiseAwaiter<void> operator co_await() { return PromiseAwaiter<void>(Next()); }

private:
    Event<> _triggered;
};

/// Carries a value. Those who listen for the value run before those who only listen for the firing.
template <class T>
class RegularTrigger : public RegularTrigger<void> {
public:
    void Trigger(T value) const {
        _triggeredWith(std::move(value));
        RegularTrigger<void>::Trigger();
    }
    Event<T>& TriggeredWith() { return _triggeredWith; }

    /// An empty predicate throws `ArgumentNull`.
    Promise<T> WillBe(std::function<bool(const T&)> predicate) {
        const FirstMatch<T> match(std::move(predicate));
        _triggeredWith.Add(match.Waiting(), match);
        return match.Result();
    }

    Promise<T> WillBeEqual(T wanted) {
        return WillBe([wanted = std::move(wanted)](const T& value) { return Equality<T>::Same(value, wanted); });
    }

    PromiseAwaiter<T> operator co_await() {
        return PromiseAwaiter<T>(WillBe([](const T&) { return true; }));
    }

private:
    Event<T> _triggeredWith;
};

/// Succeeds the next time `event` is raised, and is cancelled if the event goes first.
template <class... Args>
Promise<> NextRaise(Event<Args...>& event) {
    const auto waiting = std::make_shared<Lifetime>();
    const ControllablePromise<> raised;
    event.Add(*waiting, [waiting, raised] {
        waiting->Close();
        raised.Success();
    });
    return raised;
}

inline Promise<> RegularTrigger<void>::Next() {
    return NextRaise(_triggered);
}

} // namespace Helmsa

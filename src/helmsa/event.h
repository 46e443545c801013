// A synchronous event with any number of handlers.
#pragma once

#include "helmsa/detail/handler_list.h"

namespace Helmsa {

/// Handlers run in the order added and take either all of the arguments or none.
template <class... Args>
class Event {
public:
    /// Calls the method until it is removed or its object's lifetime ends.
    template <class Receiver, MemberFunction Method>
    void Add(Receiver* receiver, Method method) {
        Add(receiver, receiver, method);
    }

    /// The same for a shorter scope than the object's.
    template <class Receiver, MemberFunction Method>
    void Add(Scope scope, Receiver* receiver, Method method) {
        Insert(KeyOf(receiver, method), std::move(scope), BoundMethod(receiver, method));
    }

    /// Calls `function` until `scope` ends.
    template <class Function>
        requires(!MemberFunction<Function>)
    void Add(Scope scope, Function function) {
        Insert({}, std::move(scope), std::move(function));
    }

    template <MemberFunction Method>
    void Remove(const Owner* receiver, Method method) {
        if (_handlers)
            _handlers->Remove(KeyOf(receiver, method));
    }

    void Clear() { _handlers.reset(); }
    bool IsEmpty() const { return !_handlers || _handlers->IsEmpty(); }

    /// Takes copies, so that every handler hears the same even if the first one changes the caller's state.
    void operator()(Args... args) const {
        if (_handlers)
            _handlers->ForEach<Typed>([&](const auto& call) { call(args...); });
    }

private:
    using Typed = Handler<const Args&...>;

    template <class Function>
    void Insert(HandlerKey key, Scope scope, Function function) {
        auto handler = std::make_shared<Typed>(Typed{{key, std::move(scope)}, {}});
        if constexpr (std::is_invocable_v<Function&, const Args&...>)
            handler->call = std::move(function);
        else
            handler->call = [function = std::move(function)](const Args&...) mutable { function(); };
        if (!_handlers)
            _handlers = std::make_unique<HandlerList>();
        _handlers->Add(std::move(handler));
    }

    std::unique_ptr<HandlerList> _handlers; // most events never get a handler
};

} // namespace Helmsa

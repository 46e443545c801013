// The ordered list of handlers behind every event and observable value.
#pragma once

#include "helmsa/lifetime.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Helmsa {

/// A handler's identity: the same method of the same object is the same handler. A lambda has none, so it equals no
/// other handler and leaves when its scope ends.
struct HandlerKey {
    const Owner* receiver = nullptr;
    std::array<std::uintptr_t, 2> method{};
    std::uintptr_t route = 0; ///< tells apart one handler bound through different mapped values

    bool operator==(const HandlerKey&) const = default;
};

template <class Method>
concept MemberFunction = std::is_member_function_pointer_v<Method>;

template <MemberFunction Method>
HandlerKey KeyOf(const Owner* receiver, Method method) {
    HandlerKey key{receiver};
    static_assert(sizeof method == sizeof key.method);
    std::memcpy(key.method.data(), &method, sizeof method);
    return key;
}

/// A method and its object as one callable, which accepts exactly what the method accepts.
template <class Receiver, MemberFunction Method>
auto BoundMethod(Receiver* receiver, Method method) {
    return [receiver, method]<class... Args>(Args&&... args)
        requires std::is_invocable_v<Method, Receiver*, Args...>
    { (receiver->*method)(std::forward<Args>(args)...); };
}

struct HandlerBase {
    HandlerKey key;
    Scope scope;
    Scope::Ticket ticket = 0;
};

template <class... Args>
struct Handler : HandlerBase {
    std::function<void(Args...)> call;
};

/// A notification calls the list as it was when it began: a handler removed meanwhile is still called, unless its
/// scope has ended. A handler may destroy the list that is calling it.
class HandlerList {
public:
    HandlerList() = default;
    explicit HandlerList(std::function<void()> onRemoved) : _onRemoved(std::move(onRemoved)) {}
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() { Clear(); }

    /// The handler stays until it is removed or its scope ends.
    void Add(std::shared_ptr<HandlerBase> handler);
    /// Takes out the most recent occurrence, if there is one.
    void Remove(const HandlerKey& key);
    void Clear();
    bool Contains(const HandlerKey& key) const;
    bool IsEmpty() const { return !_handlers || _handlers->empty(); }

    /// `Typed` is the Handler type that was added.
    template <class Typed, class Visit>
    void ForEach(Visit visit) const {
        if (IsEmpty())
            return;
        const auto snapshot = _handlers;
        for (const auto& handler : *snapshot)
            if (!handler->scope.IsEnded())
                visit(static_cast<Typed&>(*handler).call);
    }

    /// The same as `ForEach`, except that the later occurrences of a handler are called right after its first one.
    template <class Typed, class Visit>
    void ForEachByFirstOccurrence(Visit visit) const {
        if (IsEmpty())
            return;
        const auto snapshot = _handlers;
        const Handlers& handlers = *snapshot;
        for (size_t first = 0; first < handlers.size(); ++first) {
            const HandlerKey& key = handlers[first]->key;
            const auto sameKey = [&](const auto& handler) { return key.receiver && handler->key == key; };
            if (std::any_of(handlers.begin(), handlers.begin() + std::ptrdiff_t(first), sameKey))
                continue;
            for (size_t each = first; each < handlers.size(); ++each)
                if ((each == first || sameKey(handlers[each])) && !handlers[each]->scope.IsEnded())
                    visit(static_cast<Typed&>(*handlers[each]).call);
        }
    }

private:
    using Handlers = std::vector<std::shared_ptr<HandlerBase>>;

    Handlers& Writable();
    void Erase(const HandlerBase* handler);

    std::shared_ptr<Handlers> _handlers;
    std::function<void()> _onRemoved;
};

} // namespace Helmsa

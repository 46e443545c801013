/*
 * Keeps the handlers in a vector that running notifications share as a snapshot, so changes go
 * through Writable, which copies the vector while someone else holds it. Each added handler also
 * leaves an action in its scope that erases it. That action captures the list by raw pointer, so
 * removing a handler or clearing the list withdraws it.
 */
#include "helmsa/detail/handler_list.h"

#include <algorithm>

namespace Helmsa {

void HandlerList::Add(std::shared_ptr<HandlerBase> handler) {
    // An ended scope would run the action at once, and Erase would then look for a handler not yet
    // in the list.
    if (handler->scope.IsEnded())
        return;
    handler->ticket = handler->scope.OnEnd([this, added = handler.get()] { Erase(added); });
    Writable().push_back(std::move(handler));
}

void HandlerList::Remove(const HandlerKey& key) {
    if (!_handlers || !key.receiver)
        return;
    const auto found =
        std::find_if(_handlers->rbegin(), _handlers->rend(), [&](const auto& handler) { return handler->key == key; });
    if (found == _handlers->rend())
        return;
    (*found)->scope.Withdraw((*found)->ticket);
    Erase(found->get());
}

void HandlerList::Clear() {
    const auto handlers = std::move(_handlers);
    if (!handlers)
        return;
    for (const auto& handler : *handlers)
        handler->scope.Withdraw(handler->ticket);
}

bool HandlerList::Contains(const HandlerKey& key) const {
    return _handlers && key.receiver &&
           std::ranges::any_of(*_handlers, [&](const auto& handler) { return handler->key == key; });
}

HandlerList::Handlers& HandlerList::Writable() {
    if (!_handlers)
        _handlers = std::make_shared<Handlers>();
    else if (_handlers.use_count() > 1) // a notification is walking it
        _handlers = std::make_shared<Handlers>(*_handlers);
    return *_handlers;
}

void HandlerList::Erase(const HandlerBase* handler) {
    Handlers& handlers = Writable();
    const auto found = std::ranges::find(handlers, handler, &std::shared_ptr<HandlerBase>::get);
    // The handler's captures may be all that keeps this list alive, so they go last.
    const auto erased = std::move(*found);
    handlers.erase(found);
    // Called through a copy, which outlives this list if the callback destroys it.
    if (const auto onRemoved = _onRemoved)
        onRemoved();
}

} // namespace Helmsa

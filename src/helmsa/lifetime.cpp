/*
 * Ties actions to a state that a Lifetime shares with its scopes. The state is made when a Scope
 * is first taken, and made as Actions, which is what makes the downcasts valid. End gives the
 * state up, so the next Scope gets a new one, while Close leaves the ended state in place.
 */
#include "helmsa/lifetime.h"

#include "helmsa/logger.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Helmsa {

struct Scope::Actions : Scope::State {
    struct Entry {
        Ticket ticket;
        std::function<void()> action;
    };
    std::vector<Entry> entries; // ascending by ticket
    Ticket lastTicket = 0;
};

Scope::Scope(const Lifetime& lifetime) {
    if (!lifetime._state)
        lifetime._state = std::make_shared<Actions>();
    _state = lifetime._state;
}

Scope::Scope(const Owner* owner) : Scope(owner->_lifetime) {}

Scope::Ticket Scope::OnEnd(std::function<void()> action) const {
    if (!_state)
        return 0;
    if (_state->ended) {
        action();
        return 0;
    }
    auto& actions = static_cast<Actions&>(*_state);
    actions.entries.push_back({++actions.lastTicket, std::move(action)});
    return actions.lastTicket;
}

void Scope::Withdraw(Ticket ticket) const {
    if (!_state)
        return;
    auto& entries = static_cast<Actions&>(*_state).entries;
    // With tickets 1, 3 and 4 left, withdrawing 2 lands on 3 and is ignored.
    const auto entry = std::ranges::lower_bound(entries, ticket, {}, &Actions::Entry::ticket);
    if (entry == entries.end() || entry->ticket != ticket)
        return;
    // Freeing what the action captured may withdraw others, so that waits until the list is whole again.
    const auto action = std::move(entry->action);
    entries.erase(entry);
}

Lifetime& Lifetime::operator=(Lifetime&& other) noexcept {
    Finish(std::exchange(_state, std::move(other._state)));
    return *this;
}

void Lifetime::End() {
    Finish(std::move(_state));
}

void Lifetime::Close() {
    // Taking a Scope creates the state if there is none, so there is something to mark as ended.
    Finish(Scope(*this)._state);
}

void Lifetime::Finish(std::shared_ptr<Scope::State> state) {
    // The flag is set before the actions run, so an action registered by one of them runs at once
    // instead of joining the list.
    if (!state || std::exchange(state->ended, true))
        return;
    // One at a time, because an action may withdraw the ones still waiting.
    auto& entries = static_cast<Scope::Actions&>(*state).entries;
    while (!entries.empty()) {
        const auto action = std::move(entries.back().action);
        entries.pop_back();
        Logger::Guard(action);
    }
}

} // namespace Helmsa

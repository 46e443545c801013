// Searching a list from its end.
#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>

namespace Corvantis::Shared::Kestrow {

/// The index of the last element that the predicate accepts, or -1 when none does. An empty predicate is refused.
template <std::ranges::random_access_range List>
int LastIndexOf(const List& list, const std::function<bool(const std::ranges::range_value_t<List>&)>& predicate) {
    if (!predicate)
        throw std::invalid_argument("predicate");
    for (auto index = std::ssize(list) - 1; index >= 0; --index) {
        if (predicate(list[index]))
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace Corvantis::Shared::Kestrow

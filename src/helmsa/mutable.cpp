/*
 * Builds one value's five handler lists and raises `subscriptionsCleared` only when all are empty.
 */
#include "helmsa/mutable.h"

#include <algorithm>

namespace Helmsa {

ValueListeners::ValueListeners() : _lists{MakeList(), MakeList(), MakeList(), MakeList(), MakeList()} {}

void ValueListeners::Clear() {
    for (HandlerList& list : _lists)
        list.Clear();
}

HandlerList ValueListeners::MakeList() {
    // Keeps `this`, so a ValueListeners must stay at its address.
    return HandlerList([this] {
        if (std::ranges::all_of(_lists, &HandlerList::IsEmpty))
            subscriptionsCleared();
    });
}

} // namespace Helmsa

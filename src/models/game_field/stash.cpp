/*
 * Works out slots, swaps and runs on a stash that it only reads; the caller applies the returned
 * plan to its own state.
 */
#include "models/game_field/stash.h"

#include "kestrow/list_search.h"

#include <algorithm>

namespace Corvantis::Tessary {

// A _ B gives 3, since the scan from the end stops at B.
int FillMark(const Stash& stash) {
    int mark = StashSize;
    while (mark > 0 && stash[mark - 1].empty())
        --mark;
    return mark;
}

std::optional<StashInsertion> PlanInsertion(const Stash& stash, std::string_view itemId) {
    const int mark = FillMark(stash);
    if (mark == StashSize)
        return std::nullopt;

    const int lastAlike = Shared::Kestrow::LastIndexOf(stash, [&](const std::string& id) { return id == itemId; });
    if (lastAlike < 0)
        return StashInsertion{mark, {}};

    // With A A B, a new A gets slot 2 and the swaps (5,6), (4,5), (3,4), (2,3), which carry the
    // free last slot down to it.
    StashInsertion insertion{lastAlike + 1, {}};
    for (int slot = StashSize - 2; slot >= insertion.Slot; --slot)
        insertion.Swaps.push_back({slot, slot + 1});
    return insertion;
}

std::vector<StashSwap> PlanPacking(const Stash& stash) {
    // A _ B _ C gives (1,2) and then (2,4). Later swaps rely on the earlier ones having been made.
    std::vector<StashSwap> swaps;
    int packed = 0;
    for (int slot = 0; slot < StashSize; ++slot) {
        if (stash[slot].empty())
            continue;
        if (slot != packed)
            swaps.push_back({packed, slot});
        ++packed;
    }
    return swaps;
}

std::vector<int> FindTriples(const Stash& stash) {
    std::vector<int> starts;
    for (int slot = 0; slot + TripleSize <= StashSize;) {
        const std::string& id = stash[slot];
        if (!id.empty() && stash[slot + 1] == id && stash[slot + 2] == id) {
            starts.push_back(slot);
            slot += TripleSize;
        } else {
            ++slot;
        }
    }
    return starts;
}

bool HasThreeAlike(const Stash& stash) {
    return std::ranges::any_of(stash,
                               [&](const std::string& id) { return std::ranges::count(stash, id) >= TripleSize; });
}

} // namespace Corvantis::Tessary

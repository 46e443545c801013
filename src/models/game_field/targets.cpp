/*
 * Chooses slots and items from the data it is given and leaves applying the choice to the caller.
 * The magnet and the undo look at the stash alone or with the goals, while the other two functions
 * group the field's sources by height or by kind.
 */
#include "models/game_field/targets.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Corvantis::Tessary {
namespace {

/// Groups come in the order in which their keys first appear.
template <typename KeyOf>
std::vector<ItemSources> GroupBy(const ItemSources& items, KeyOf keyOf) {
    std::vector<ItemSources> groups;
    for (const auto& item : items) {
        // Only equality of keys is needed. A new group gets its first item at once, so front is
        // valid for every group searched.
        const auto group =
            std::ranges::find_if(groups, [&](const ItemSources& g) { return keyOf(*g.front()) == keyOf(*item); });
        (group == groups.end() ? groups.emplace_back() : *group).push_back(item);
    }
    return groups;
}

float Height(const ItemSource& item) {
    return item.WorldPosition.Value().y;
}

/// Of equal groups, the one that starts further right wins.
std::optional<ItemCount> LargestGoalGroup(const Stash& stash, const std::vector<ItemCount>& goals) {
    std::optional<ItemCount> largest;
    for (auto slot = stash.begin(); slot != stash.end(); ++slot) {
        // Each id is counted once, at its first slot. For A B A B with both as goals, A sets 2 and
        // B, also 2, replaces it through the >= below.
        const bool startsGroup = std::find(stash.begin(), slot, *slot) == slot;
        if (!startsGroup || std::ranges::find(goals, *slot, &ItemCount::Id) == goals.end())
            continue;
        const int size = static_cast<int>(std::ranges::count(stash, *slot));
        if (!largest || size >= largest->Count)
            largest = ItemCount{*slot, size};
    }
    return largest;
}

} // namespace

std::optional<ItemCount> ChooseMagnetTarget(const Stash& stash, const std::vector<ItemCount>& goals) {
    ItemCount target;
    if (const auto group = LargestGoalGroup(stash, goals)) {
        target = {group->Id, TripleSize - group->Count};
    } else {
        const auto open = std::ranges::find_if(goals, [](const ItemCount& goal) { return goal.Count >= 1; });
        if (open == goals.end())
            return std::nullopt;
        target = {open->Id, TripleSize};
    }
    // Three alike in the stash leave 0 to fetch and give no target. One goal item in a stash
    // filled up to mark 6 needs 2 but has 1 free slot, so that gives none too.
    if (target.Count < 1 || target.Count > StashSize - FillMark(stash))
        return std::nullopt;
    return target;
}

std::optional<int> ChooseUndoSlot(const Stash& stash, int lastStashedIndex) {
    const int mark = FillMark(stash);
    if (lastStashedIndex >= 0 && lastStashedIndex < mark) {
        // The slot is a gap while a special item's release is awaited.
        return stash[lastStashedIndex].empty() ? std::nullopt : std::optional(lastStashedIndex);
    }
    for (int slot = 0; slot < mark; ++slot) {
        if (!stash[slot].empty())
            return slot;
    }
    return std::nullopt;
}

ItemSources ChooseHighestAlike(ItemSources items, int count) {
    // Heights are compared in half steps, so 2.1 and 2.2 tie and the id decides. Rounding keeps
    // the order consistent, which a tolerance between two raw heights would not.
    std::ranges::stable_sort(items, [](const auto& a, const auto& b) {
        const float halfStepsA = std::nearbyintf(2 * Height(*a));
        const float halfStepsB = std::nearbyintf(2 * Height(*b));
        return halfStepsA != halfStepsB ? halfStepsA > halfStepsB : a->Id < b->Id;
    });

    // Counts carry over from layer to layer, so two items near the top and one lower down can make
    // a set of three.
    std::map<std::string, ItemSources> found;
    for (const auto& layer : GroupBy(items, [](const ItemSource& item) { return std::nearbyintf(Height(item)); })) {
        for (const auto& item : layer) {
            ItemSources& alike = found[item->Id];
            alike.push_back(item);
            if (std::ssize(alike) == count)
                return alike;
        }
    }
    return {};
}

ItemSources ChooseTriples(const ItemSources& items, int triples) {
    auto kinds = GroupBy(items, [](const ItemSource& item) -> const std::string& { return item.Id; });
    std::ranges::stable_sort(kinds, std::greater{}, &ItemSources::size);

    ItemSources chosen;
    for (const ItemSources& kind : kinds) {
        // For kinds of 7, 4 and 2 items and 3 triples, this takes 6 items, then 3, then none.
        const int taken = std::clamp(triples, 0, static_cast<int>(kind.size()) / TripleSize);
        chosen.insert(chosen.end(), kind.begin(), kind.begin() + taken * TripleSize);
        triples -= taken;
    }
    return chosen;
}

} // namespace Corvantis::Tessary

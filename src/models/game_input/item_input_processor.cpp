/*
 * Ranks the items near a touch by how many of their kind the stash holds, then by distance, and
 * gives the best one or null. The rank of special items is worked out first, in a separate pass,
 * since it depends on the other hits.
 */
#include "models/game_input/item_input_processor.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

enum class Priority { None, Low, Medium, High };

Priority PriorityOf(const ItemInputPayload& hit, const Stash& stash, Priority ofSpecialItems) {
    const auto& data = hit.ClickHandler->Data;
    if (!data)
        return Priority::None;
    if (data->IsSpecial)
        return ofSpecialItems;
    const auto alike = std::ranges::count(stash, data->Id);
    return alike > 1 ? Priority::High : alike == 1 ? Priority::Medium : Priority::Low;
}

/// A special item ranks like the nearest item that matches the stash.
Priority SpecialPriority(std::span<const ItemInputPayload> hits, const Stash& stash) {
    // Special items count as None here, so they cannot set their own rank.
    for (const ItemInputPayload& hit : hits)
        if (const Priority priority = PriorityOf(hit, stash, Priority::None); priority > Priority::Low)
            return priority;
    return Priority::Low;
}

} // namespace

ItemClickHandler* ChooseTouchedHandler(Engine::Vec2 inputScreenPos, std::span<const ItemInputPayload> areaTouched,
                                       const Stash& stash) {
    const Priority ofSpecialItems = SpecialPriority(areaTouched, stash);
    ItemClickHandler* best = nullptr;
    // An item without data ranks at most (None, 0), which is not greater than this start, so it is
    // not chosen.
    std::pair<Priority, float> bestRank{Priority::None, 0};
    for (const ItemInputPayload& hit : areaTouched) {
        const Priority priority = PriorityOf(hit, stash, ofSpecialItems);
        if (priority == Priority::Low && !hit.InsideInnerRadius)
            continue;
        // The distance is negated so that nearer is greater, and it includes the depth of the
        // point.
        const std::pair rank{priority, -glm::distance(hit.ScreenPoint, Engine::Vec3{inputScreenPos, 0})};
        if (rank > bestRank) {
            best = hit.ClickHandler;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace Corvantis::Tessary

/*
 * Picks one tappable item from a snapshot of the field, the stash and the open goals. To win, it
 * takes a special item first; otherwise it gathers the tappable items into one record per id and
 * ranks the records. Hidden items are not picked, but they raise the value of what lies over them.
 * The result points into the caller's `Items`, so it lasts only while that vector is left
 * unchanged.
 */
#include "drive/level/strategy.h"

#include <algorithm>
#include <map>

namespace Corvantis::Tessary {
namespace {

/// Two items whose centres are this close on screen overlap.
constexpr float OverlapDistance = 4;

/// The visible items of one id.
struct Kind {
    int Stashed = 0;
    int Visible = 0;
    bool IsGoal = false;
    const SeenItem* Best = nullptr;
    /// What taking `Best` would uncover.
    float Digging = -1;

    int Missing() const { return TripleSize - Stashed; }
};

int CountInStash(const Situation& situation, const std::string& id) {
    return static_cast<int>(std::ranges::count(situation.Slots, id));
}

/// A hidden item is worth most when the stash waits for it.
float Worth(const Situation& situation, const SeenItem& hidden) {
    // A hidden goal with two of its id in the stash is worth 2 * 2 + 1 = 5, a hidden item that
    // nobody waits for 0.05.
    return 2.0f * static_cast<float>(CountInStash(situation, hidden.Id)) +
           (situation.OpenGoals.contains(hidden.Id) ? 1.0f : 0.05f);
}

float DiggingValue(const Situation& situation, const SeenItem& item) {
    float value = 0;
    for (const SeenItem& other : situation.Items) {
        if (other.Tap || other.Position.y > item.Position.y)
            continue;
        const float apart = std::hypot(other.Position.x - item.Position.x, other.Position.z - item.Position.z);
        // The weight falls in a straight line with distance: 1 apart counts for 0.75 of the worth,
        // 4 apart for nothing.
        if (apart < OverlapDistance)
            value += Worth(situation, other) * (1 - apart / OverlapDistance);
    }
    return value;
}

std::vector<Kind> VisibleKinds(const Situation& situation) {
    std::map<std::string, Kind> byId;
    for (const SeenItem& item : situation.Items) {
        if (!item.Tap)
            continue;
        Kind& kind = byId[item.Id];
        kind.Stashed = CountInStash(situation, item.Id);
        kind.IsGoal = situation.OpenGoals.contains(item.Id);
        ++kind.Visible;
        // `Digging` starts below zero, so even an item that uncovers nothing becomes `Best`, which
        // is therefore set for each kind in the map.
        if (const float digging = DiggingValue(situation, item); digging > kind.Digging) {
            kind.Digging = digging;
            kind.Best = &item;
        }
    }
    std::vector<Kind> kinds;
    for (const auto& [id, kind] : byId)
        kinds.push_back(kind);
    return kinds;
}

} // namespace

const SeenItem* ChooseToWin(const Situation& situation) {
    // A special item leaves the stash by itself, and most of them help.
    const auto special =
        std::ranges::find_if(situation.Items, [](const SeenItem& item) { return item.Tap && item.IsSpecial; });
    if (special != situation.Items.end())
        return &*special;

    const int freeSlots = StashSize - FillMark(situation.Slots);
    const auto rank = [freeSlots](const Kind& kind) {
        const bool fits = kind.Missing() <= freeSlots;
        const int stillHidden = std::max(0, kind.Missing() - kind.Visible);
        // Compared from left to right, so a later entry only breaks ties. With a `TripleSize` of 3
        // and two free slots, one stashed and one visible (2 missing) beats three visible and none
        // stashed (3 missing, does not fit); with three free slots the second wins, as nothing of
        // it is hidden.
        return std::tuple(fits, -stillHidden, kind.Stashed, kind.IsGoal, kind.Digging);
    };
    const std::vector<Kind> kinds = VisibleKinds(situation);
    // The maximum of an empty range is undefined, hence the check. Among equals the first wins,
    // which is the lowest id, since the map sorted them.
    return kinds.empty() ? nullptr : std::ranges::max(kinds, {}, rank).Best;
}

const SeenItem* ChooseToFill(const Situation& situation) {
    const auto item = std::ranges::find_if(situation.Items, [&](const SeenItem& item) {
        return item.Tap && !item.IsSpecial && CountInStash(situation, item.Id) < TripleSize - 1;
    });
    return item == situation.Items.end() ? nullptr : &*item;
}

} // namespace Corvantis::Tessary

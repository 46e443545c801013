// The stash's arithmetic and the boosts' choices, on stashes written as seven letters.
#include "models/game_field/stash.h"
#include "models/game_field/targets.h"

#include <gtest/gtest.h>

namespace Corvantis::Tessary {
namespace {

// Exercises the planning functions of the stash and the choices of the boosts without a running
// game. Stashes and heaps are built from strings in which a letter is an item's id and a dash is a
// free slot; slots beyond the end of the string stay free too. The planners return swaps or slots
// and leave the stash as it was, so a case applies the plan with Swapped and compares the outcome
// with another string. Items chosen from a heap are turned back into letters in the order they
// were returned.
Stash Slots(std::string_view letters) {
    Stash stash;
    for (size_t slot = 0; slot < letters.size(); ++slot)
        stash[slot] = letters[slot] == '-' ? "" : std::string(1, letters[slot]);
    return stash;
}

Stash Swapped(Stash stash, const std::vector<StashSwap>& swaps) {
    // The swaps run one after another on the same copy, so each one sees what the earlier ones
    // moved and their order matters.
    for (const auto [first, second] : swaps)
        std::swap(stash[first], stash[second]);
    return stash;
}

/// One item for each letter, at the height given for it.
ItemSources Heap(std::string_view letters, const std::vector<float>& heights = {}) {
    ItemSources items;
    for (size_t i = 0; i < letters.size(); ++i) {
        items.push_back(std::make_shared<ItemSource>(std::string(1, letters[i])));
        // Without heights everything lies at 0; a list that is given needs an entry for each
        // letter, as it is indexed without a check.
        items.back()->WorldPosition.SetValue({0, heights.empty() ? 0 : heights[i], 0});
    }
    return items;
}

std::string Letters(const ItemSources& items) {
    std::string letters;
    for (const auto& item : items)
        letters += item->Id;
    return letters;
}

TEST(Stash, AnItemJoinsItsKindOrGoesLast) {
    const struct {
        const char *Before, *Item, *After;
    } cases[] = {{"", "A", "A"},
                 {"AB", "C", "ABC"},
                 {"ABBC", "B", "ABBBC"},
                 {"ABCDEF", "A", "AABCDEF"},
                 {"ABCDEF", "G", "ABCDEFG"},
                 {"A-B", "C", "A-BC"}};
    for (const auto& [before, item, after] : cases) {
        const auto plan = PlanInsertion(Slots(before), item).value();
        Stash stash = Swapped(Slots(before), plan.Swaps);
        // The swaps must have cleared the target slot before the item goes in, or an item already
        // in the stash would be overwritten.
        EXPECT_EQ(stash[plan.Slot], "") << before;
        stash[plan.Slot] = item;
        EXPECT_EQ(stash, Slots(after));
    }
}

TEST(Stash, RefusesWhileTheLastSlotIsTakenEvenWithAGap) {
    EXPECT_FALSE(PlanInsertion(Slots("AABBCCD"), "A"));
    // Slot 2 is free here, yet the insertion does not close gaps to make room; that is the job of
    // PlanPacking.
    EXPECT_FALSE(PlanInsertion(Slots("AA-BCCD"), "A"));
}

TEST(Stash, PackingMovesEachItemOnceAndKeepsTheOrder) {
    // Each pair is a free slot and the item that moves into it: "-A-BC" becomes "A--BC", then
    // "AB--C", then "ABC--".
    EXPECT_EQ(PlanPacking(Slots("-A-BC")), (std::vector<StashSwap>{{0, 1}, {1, 3}, {2, 4}}));
    EXPECT_EQ(PlanPacking(Slots("ABC")), std::vector<StashSwap>{});
}

TEST(Stash, EveryThirdNeighbourClosesATriple) {
    // A gap breaks a run, and an item belongs to one triple at most: five in a row give one start,
    // six give 0 and 3.
    const std::pair<const char*, std::vector<int>> cases[] = {{"", {}},       {"AA-A", {}},       {"ABBBC", {1}},
                                                              {"AAAAA", {0}}, {"AAAAAA", {0, 3}}, {"AAABCCC", {0, 4}}};
    for (const auto& [letters, starts] : cases)
        EXPECT_EQ(FindTriples(Slots(letters)), starts) << letters;
}

TEST(Stash, ThreeFreeSlotsCountAsThreeAlike) {
    EXPECT_TRUE(HasThreeAlike(Slots("ABCD")));
    // Five letters leave two of the seven slots free, one too few to count, and A is there only
    // twice.
    EXPECT_FALSE(HasThreeAlike(Slots("AABCD")));
    EXPECT_TRUE(HasThreeAlike(Slots("AAABCD")));
}

TEST(Targets, MagnetCompletesTheGoalThatIsFurthestOn) {
    const std::vector<ItemCount> goals{{"F", 0}, {"G", 6}, {"H", 3}};
    // A target must fit as well: with "AABB" the three G bring the stash to exactly seven, while
    // "AABBC" would need eight slots, and so would "AABBCG" with the two G it lacks. F has nothing
    // left to collect and is not chosen.
    const std::pair<const char*, std::optional<ItemCount>> cases[] = {
        {"GHH", ItemCount{"H", 1}},  {"GGH", ItemCount{"G", 1}}, {"HG", ItemCount{"G", 2}},
        {"AABB", ItemCount{"G", 3}}, {"AABBC", std::nullopt},    {"AABBCG", std::nullopt}};
    for (const auto& [letters, target] : cases)
        EXPECT_EQ(ChooseMagnetTarget(Slots(letters), goals), target) << letters;
    EXPECT_FALSE(ChooseMagnetTarget(Slots(""), {{"F", 0}}));
}

TEST(Targets, UndoTakesTheRememberedSlotOrElseTheFirstItem) {
    EXPECT_EQ(ChooseUndoSlot(Slots("ABC"), 1), 1);
    // Slot 3 lies past the last item, so the choice falls back on slot 0, whereas an empty slot
    // between items, as in "A-C", gives no slot at all.
    EXPECT_EQ(ChooseUndoSlot(Slots("ABC"), 3), 0);
    EXPECT_EQ(ChooseUndoSlot(Slots("A-C"), 1), std::nullopt);
    EXPECT_EQ(ChooseUndoSlot(Slots(""), 0), std::nullopt);
}

TEST(Targets, LightningTakesTheKindThatIsCompleteHighestUp) {
    const auto heap = Heap("AAABBB", {9, 9, 1, 5, 4, 3});
    // Going down from the top, the third B is met at height 3, before the third A at height 1,
    // although two A lie highest.
    EXPECT_EQ(Letters(ChooseHighestAlike(heap, 3)), "BBB");
    EXPECT_EQ(Letters(ChooseHighestAlike(heap, 6)), "");
}

TEST(Targets, DiscoBallTakesWholeTriplesOfTheCommonestKindsFirst) {
    const auto heap = Heap("CCBBBAAAAAAA");
    EXPECT_EQ(Letters(ChooseTriples(heap, 2)), "AAAAAA");
    // Asking for more triples than there are takes what is whole: the seventh A and the two C stay
    // behind.
    EXPECT_EQ(Letters(ChooseTriples(heap, 9)), "AAAAAABBB");
    EXPECT_EQ(Letters(ChooseTriples(heap, 0)), "");
}

} // namespace
} // namespace Corvantis::Tessary

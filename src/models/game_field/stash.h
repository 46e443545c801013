// The seven slots that tapped items go into, and the arithmetic of runs and gaps. Nothing here announces a change.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvantis::Tessary {

constexpr int StashSize = 7;
constexpr int TripleSize = 3;

/// Item ids by slot; the empty text marks a free slot.
using Stash = std::array<std::string, StashSize>;

struct StashSwap {
    int First = 0;
    int Second = 0;

    bool operator==(const StashSwap&) const = default;
};

/// Where a new item goes, and the swaps that must come first to free that slot.
struct StashInsertion {
    int Slot = 0;
    std::vector<StashSwap> Swaps;
};

/// The highest occupied slot plus one. It is the number of items only while the stash has no gaps.
int FillMark(const Stash& stash);

/// An item joins the run of its own kind, or else goes last. None while the last slot is taken.
std::optional<StashInsertion> PlanInsertion(const Stash& stash, std::string_view itemId);

/// The swaps that close every gap and keep the items in order.
std::vector<StashSwap> PlanPacking(const Stash& stash);

/// The first slot of every triple. A run of four or five holds one triple, a run of six two.
std::vector<int> FindTriples(const Stash& stash);

/// Free slots count as a kind of their own, so this also holds while three or more are free.
bool HasThreeAlike(const Stash& stash);

} // namespace Corvantis::Tessary

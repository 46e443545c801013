// Which items the magnet, the undo, the lightning, the hints and the disco ball choose.
#pragma once

#include "core/assets/item.h"
#include "models/game_field/item_source.h"
#include "models/game_field/stash.h"

#include <optional>

namespace Corvantis::Tessary {

/// The items that complete a triple of a goal: of the goal best represented in the stash, or else of the first open
/// one. None when they would not fit.
std::optional<ItemCount> ChooseMagnetTarget(const Stash& stash, const std::vector<ItemCount>& goals);

/// The slot filled last, even if another item has moved there since; the first item when that slot is past the end.
std::optional<int> ChooseUndoSlot(const Stash& stash, int lastStashedIndex);

/// The first kind to reach `count` items when the heap is walked from the top; empty when none does.
ItemSources ChooseHighestAlike(ItemSources items, int count);

/// At most so many whole triples, from the most numerous kinds first.
ItemSources ChooseTriples(const ItemSources& items, int triples);

} // namespace Corvantis::Tessary

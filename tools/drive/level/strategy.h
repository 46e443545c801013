// How the bot chooses its next tap. It takes only what it can see, and digs where it knows that something lies.
#pragma once

#include "drive/level/field_sight.h"
#include "models/game_field/stash.h"

#include <set>

namespace Corvantis::Tessary {

struct Situation {
    std::vector<SeenItem> Items;
    Stash Slots;
    /// The goals of which some are still wanted.
    std::set<std::string> OpenGoals;
};

/// Finishes what the stash has begun, then takes goals, then clears what covers them. When no triple can be seen it
/// gambles a slot. Null when nothing can be tapped.
const SeenItem* ChooseToWin(const Situation& situation);

/// Any ordinary item that makes no triple, or null.
const SeenItem* ChooseToFill(const Situation& situation);

} // namespace Corvantis::Tessary

// The three ways in which items leave the field without passing through the stash.
#pragma once

#include "helmsa/promise.h"
#include "models/game_field/item_source.h"

namespace Corvantis::Tessary {

class IItem3dViewModel;

/// Each plays out over a second or two, and stops where it is when the level ends.
class IItemStrikes {
public:
    virtual ~IItemStrikes() = default;

    virtual void StrikeWithLightning(ItemSources targets) = 0;
    /// Holds the countdown and the input meanwhile, and destroys the ball at the end.
    virtual void DrawIntoDiscoBall(IItem3dViewModel& discoBall, ItemSources targets) = 0;
    /// Clears what a won level has left on the field, in the same time however much that is.
    virtual Helmsa::Promise<> SweepLeftovers() = 0;
};

} // namespace Corvantis::Tessary

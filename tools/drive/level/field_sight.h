// The field as a player sees it: which items there are, and where each can be tapped.
#pragma once

#include "engine/math/vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvantis::Tessary {

class Game;

struct SeenItem {
    std::string Id;
    Engine::Vec3 Position{0};
    bool IsSpecial = false;
    /// In pixels from the bottom left; none when the item is covered or takes no taps.
    std::optional<Engine::Vec2> Tap;
};

/// Every item outside the stash, in the order of their creation.
std::vector<SeenItem> LookAtField(Game& game);

} // namespace Corvantis::Tessary

// The flight of a special item that goes to the clock or to its icon instead of into the stash.
#pragma once

#include "engine/tween/tweens.h"

namespace Corvantis::Tessary {

enum class Swing { Left = -1, Right = 1 };

/// The item dips, swings out to one side, and spins and shrinks on its way to `target`.
Engine::Tween FlySpecialItem(Engine::Component& owner, Engine::Node& item, Engine::Vec3 target, Swing swing);

} // namespace Corvantis::Tessary

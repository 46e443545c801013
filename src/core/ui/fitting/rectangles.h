// Copying a node's rectangle, and keeping one on the screen.
#pragma once

#include "engine/scene/node.h"

namespace Corvantis::Tessary {

/// The node's scale in the world, as a multiple of its outermost canvas's.
Engine::Vec3 GetRectLossyScaleWithoutCanvas(const Engine::Node& node);

/// Gives `self` the anchors, pivot, position and size of `reference`, and the scale at which that shows on its canvas.
/// False, and nothing changes, when there is no reference.
bool TrySetupByRefRectTransform(Engine::Node& self, const Engine::Handle<Engine::Node>& reference);

/// Shifts a pair of anchors into 0..1 without changing their span. A span too large sticks out at the left or the top.
void MoveAnchorsInside(Engine::Vec2& minAnchor, Engine::Vec2& maxAnchor);

} // namespace Corvantis::Tessary

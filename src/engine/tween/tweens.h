// The functions that start tweens. Each dies with its target, and eases with OutQuad unless told otherwise.
//
//     _open = Sequence(*this)
//                 .Append(ScaleTo(*_panel, 1, 0.3f).From(0.7f).SetEase(Ease::OutBack))
//                 .Join(FadeTo(*_scrim, 1, 0.2f))
//                 .AppendCallback([this] { Opened(); });
//     co_await _open;
#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class LayoutElement;

/// Its callbacks never run after `owner` has gone, so they may capture it.
Tween Sequence(Component& owner);
Tween Sequence(World& world, Helmsa::Scope owner);

/// Hands every value on the way to `apply`.
Tween TweenValue(Component& owner, float from, float to, float seconds, std::function<void(float)> apply);
Tween TweenValue(World& world, Helmsa::Scope owner, float from, float to, float seconds,
                 std::function<void(float)> apply);
/// The same, rounded to whole numbers: a counter.
Tween TweenCount(Component& owner, int from, int to, float seconds, std::function<void(int)> apply);

// Position: in the world, in the parent, or from the anchors. A one-axis move leaves the other axes free.

Tween MoveTo(Node& node, Vec3 position, float seconds);
Tween MoveXTo(Node& node, float x, float seconds);
Tween MoveYTo(Node& node, float y, float seconds);
Tween MoveZTo(Node& node, float z, float seconds);
Tween LocalMoveTo(Node& node, Vec3 position, float seconds);
Tween LocalMoveXTo(Node& node, float x, float seconds);
Tween LocalMoveYTo(Node& node, float y, float seconds);
Tween LocalMoveZTo(Node& node, float z, float seconds);
Tween AnchorTo(Node& node, Vec2 position, float seconds);
Tween AnchorXTo(Node& node, float x, float seconds);
Tween AnchorYTo(Node& node, float y, float seconds);
/// Adds `offset` in the world bit by bit, on top of whatever else moves the node.
Tween MoveBy(Node& node, Vec3 offset, float seconds);
/// Hops to a world position in `jumps` arcs, each `power` high along `up`.
Tween JumpTo(Node& node, Vec3 position, float power, int jumps, float seconds, Vec3 up = {0, 1, 0});
/// From where the node is through every world point, on a Catmull-Rom spline, at even speed.
Tween MoveAlong(Node& node, std::vector<Vec3> points, float seconds);

// Size and rotation.

Tween ScaleTo(Node& node, Vec3 scale, float seconds);
Tween ScaleTo(Node& node, float scale, float seconds);
Tween SizeDeltaTo(Node& node, Vec2 size, float seconds);
Tween PreferredWidthTo(LayoutElement& element, float width, float seconds);

/// `Full` counts every degree, so that 720 is two turns.
enum class Turn { Shortest, Full };

Tween RotateTo(Node& node, Quat rotation, float seconds);
Tween RotateTo(Node& node, Vec3 degrees, float seconds, Turn turn = Turn::Shortest);
Tween LocalRotateTo(Node& node, Quat rotation, float seconds);
Tween LocalRotateTo(Node& node, Vec3 degrees, float seconds, Turn turn = Turn::Shortest);

// These swing about the start value, `vibrato` times a second and at least once, and end on it. `elasticity` is how
// far a punch swings back past the start, from 0 to 1.

Tween PunchScale(Node& node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Node& node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
/// Rocks to and fro, each swing up to `randomness` degrees off the line of the first.
Tween ShakeRotation(Node& node, Vec3 degrees, float seconds, int vibrato = 10, float randomness = 90);

// Colour. A graphic is an image or a label.

Tween ColorTo(Graphic& graphic, Color color, float seconds);
Tween FadeTo(Graphic& graphic, float alpha, float seconds);
Tween FadeTo(CanvasGroup& group, float alpha, float seconds);

} // namespace Engine

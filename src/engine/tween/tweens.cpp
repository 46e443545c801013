// Sequences, plain values and the transform. A motion may hold its target by reference: it ends with the target.
#include "engine/tween/tweens.h"

#include "engine/scene/world.h"
#include "engine/tween/spline.h"
#include "engine/tween/tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {

/// Three numbers of a node that can be read and written.
struct Property {
    // Plain function pointers, so a property is a constant that motions can copy. Properties of
    // two numbers travel with z at 0, and their setters drop it again.
    Vec3 (*Get)(const Node&);
    void (*Set)(Node&, Vec3);
};

constexpr Property WorldPosition{[](const Node& node) { return node.WorldPosition(); },
                                 [](Node& node, Vec3 value) { node.SetWorldPosition(value); }};
constexpr Property LocalPosition{[](const Node& node) { return node.LocalPosition(); },
                                 [](Node& node, Vec3 value) { node.SetLocalPosition(value); }};
constexpr Property AnchoredPosition{[](const Node& node) { return Vec3{node.AnchoredPosition(), 0}; },
                                    [](Node& node, Vec3 value) { node.SetAnchoredPosition(value); }};
constexpr Property SizeDelta{[](const Node& node) { return Vec3{node.SizeDelta(), 0}; },
                             [](Node& node, Vec3 value) { node.SetSizeDelta(value); }};
constexpr Property Scale{[](const Node& node) { return node.LocalScale(); },
                         [](Node& node, Vec3 value) { node.SetLocalScale(value); }};
// What is read back after a write may be another triple for the same rotation, so `BlendAngles`
// works from the start value and does not read the node on the way.
constexpr Property WorldAngles{[](const Node& node) { return ToEuler(node.WorldRotation()); },
                               [](Node& node, Vec3 value) { node.SetWorldRotation(FromEuler(value)); }};
constexpr Property LocalAngles{[](const Node& node) { return node.LocalEulerAngles(); },
                               [](Node& node, Vec3 value) { node.SetLocalEulerAngles(value); }};

enum AxisIndex { X, Y, Z };

// Ties the motion to the node's life, which is what allows the lambdas below to hold the node by
// reference. `Tweener` keeps the timeline; the returned handle only points to it.
Tween Start(Node& node, float seconds, Motion motion) {
    return node.GetWorld().Get<Tweener>().Start(node.Life(), seconds, std::move(motion));
}

/// `shape` turns the start value and the progress into the value to show.
Tween Animate(Node& node, Property property, float seconds, auto shape) {
    const auto read = [&node, property] { return Vec4{property.Get(node), 0}; };
    // Mutable because some shapes keep state between steps, as those of `MoveBy` and `MoveAlong`
    // do.
    auto write = [&node, property, shape = std::move(shape)](Vec4 start, float progress) mutable {
        property.Set(node, shape(Vec3{start}, progress));
    };
    return Start(node, seconds, {read, std::move(write)});
}

Tween Blend(Node& node, Property property, Vec3 to, float seconds) {
    return Animate(node, property, seconds, [to](Vec3 start, float progress) { return glm::mix(start, to, progress); });
}

Tween BlendAxis(Node& node, Property property, AxisIndex axis, float to, float seconds) {
    return Animate(node, property, seconds, [=, &node](Vec3 start, float progress) {
        // The node is read again on each step and one axis replaced, so tweens on different axes
        // of one node can run side by side. Only the moving axis uses the start value.
        Vec3 value = property.Get(node);
        value[axis] = std::lerp(start[axis], to, progress);
        return value;
    });
}

Tween BlendAngles(Node& node, Property property, Vec3 to, float seconds, Turn turn) {
    return Animate(node, property, seconds, [to, turn](Vec3 start, float progress) {
        // Angles are read back in [0, 360), so a hair under zero would otherwise start a whole turn away.
        start -= 360.0f * glm::step(359.99f, start);
        Vec3 change = to - start;
        // Takes off the nearest number of whole turns, leaving at most half a turn either way:
        // from 350 to 10 the change is -340, which rounds to -1 turn and becomes 20. With `Full`
        // it stays -340.
        if (turn == Turn::Shortest)
            change -= 360.0f * glm::round(change / 360.0f);
        return start + change * progress;
    });
}

Tween Slerp(Node& node, Quat (Node::*get)() const, void (Node::*set)(Quat), Quat to, float seconds) {
    // The four numbers travel as x, y, z, w, but `Quat` is built with w first, so both lambdas
    // must keep to this order.
    const auto read = [&node, get] {
        const Quat rotation = (node.*get)();
        return Vec4{rotation.x, rotation.y, rotation.z, rotation.w};
    };
    // Slerp falls back to a plain blend when the two rotations almost agree; normalizing brings
    // the result back to unit length.
    const auto write = [&node, set, to](Vec4 start, float progress) {
        (node.*set)(glm::normalize(glm::slerp(Quat{start.w, start.x, start.y, start.z}, to, progress)));
    };
    return Start(node, seconds, {read, write});
}

int SwingCount(int vibrato, float seconds) {
    return std::max(int(float(vibrato) * seconds) - 1, 1);
}

/// Goes out to each of `peaks` in turn and back, every swing smaller than the one before.
Tween Swing(Node& node, Property property, std::vector<Vec3> peaks, float seconds) {
    const auto shape = [peaks = std::move(peaks)](Vec3 start, float progress) {
        // Gives exactly the start value at both ends, so no rounding is left in the node
        // afterwards. An ease that overshoots is cut off here too.
        if (progress <= 0 || progress >= 1)
            return start;
        const auto count = float(peaks.size());
        // Just before the end the product can round up to `count`; the cap keeps the index on the
        // last peak.
        const float swing = std::min(std::floor(progress * count), count - 1);
        // Each swing is half a sine wave, zero at both ends, and fades with its number. With 4
        // peaks and a progress of 0.625 the product is 2.5, so swing 2 is at its top and shows 1 -
        // 2/4, half of its peak.
        const float height = std::sin((progress * count - swing) * std::numbers::pi_v<float>);
        return start + peaks[size_t(swing)] * height * (1 - swing / count);
    };
    // Linear keeps all swings equally long, where the default ease would crowd them at the start.
    // A later `SetEase` by the caller still replaces it.
    return Animate(node, property, seconds, shape).SetEase(Ease::Linear);
}

Tween Punch(Node& node, Property property, Vec3 punch, float seconds, int vibrato, float elasticity) {
    std::vector<Vec3> peaks(SwingCount(vibrato, seconds), punch);
    // Every second peak points the other way. With 4 peaks and an elasticity of 0.5 the factors
    // are 1, -0.5, 1, -0.5, which `Swing` fades to 1, -0.375, 0.5, -0.125.
    for (size_t back = 1; back < peaks.size(); back += 2)
        peaks[back] *= -std::clamp(elasticity, 0.0f, 1.0f);
    return Swing(node, property, std::move(peaks), seconds);
}

} // namespace

Tween Sequence(Component& owner) {
    return Sequence(owner.GetWorld(), &owner);
}

Tween Sequence(World& world, Helmsa::Scope owner) {
    return world.Get<Tweener>().Start(std::move(owner), 0);
}

Tween TweenValue(Component& owner, float from, float to, float seconds, std::function<void(float)> apply) {
    return TweenValue(owner.GetWorld(), &owner, from, to, seconds, std::move(apply));
}

Tween TweenValue(World& world, Helmsa::Scope owner, float from, float to, float seconds,
                 std::function<void(float)> apply) {
    // `write` blends from the value it is handed and not from `from`, so a call to `From` can
    // still replace the start.
    const auto read = [from] { return Vec4{from}; };
    const auto write = [to, apply = std::move(apply)](Vec4 start, float progress) {
        apply(std::lerp(start.x, to, progress));
    };
    return world.Get<Tweener>().Start(std::move(owner), seconds, {read, write});
}

Tween TweenCount(Component& owner, int from, int to, float seconds, std::function<void(int)> apply) {
    // Tweens a plain progress and works out the count in double, as float cannot hold every whole
    // number above 16777216. By default halves go to the even neighbour: halfway from 0 to 5 is
    // 2.5 and shows as 2.
    return TweenValue(owner, 0, 1, seconds, [=, apply = std::move(apply)](float progress) {
        apply(int(std::nearbyint(std::lerp(double(from), double(to), double(progress)))));
    });
}

Tween MoveTo(Node& node, Vec3 position, float seconds) {
    return Blend(node, WorldPosition, position, seconds);
}

Tween MoveXTo(Node& node, float x, float seconds) {
    return BlendAxis(node, WorldPosition, X, x, seconds);
}

Tween MoveYTo(Node& node, float y, float seconds) {
    return BlendAxis(node, WorldPosition, Y, y, seconds);
}

Tween MoveZTo(Node& node, float z, float seconds) {
    return BlendAxis(node, WorldPosition, Z, z, seconds);
}

Tween LocalMoveTo(Node& node, Vec3 position, float seconds) {
    return Blend(node, LocalPosition, position, seconds);
}

Tween LocalMoveXTo(Node& node, float x, float seconds) {
    return BlendAxis(node, LocalPosition, X, x, seconds);
}

Tween LocalMoveYTo(Node& node, float y, float seconds) {
    return BlendAxis(node, LocalPosition, Y, y, seconds);
}

Tween LocalMoveZTo(Node& node, float z, float seconds) {
    return BlendAxis(node, LocalPosition, Z, z, seconds);
}

Tween AnchorTo(Node& node, Vec2 position, float seconds) {
    return Blend(node, AnchoredPosition, {position, 0}, seconds);
}

Tween AnchorXTo(Node& node, float x, float seconds) {
    return BlendAxis(node, AnchoredPosition, X, x, seconds);
}

Tween AnchorYTo(Node& node, float y, float seconds) {
    return BlendAxis(node, AnchoredPosition, Y, y, seconds);
}

Tween MoveBy(Node& node, Vec3 offset, float seconds) {
    return Animate(node, WorldPosition, seconds, [&node, offset, shown = 0.0f](Vec3, float progress) mutable {
        // Adds only the share gained since the last step and ignores the start value. After 0.25,
        // a progress of 0.4 adds 0.15 of `offset`; when progress falls back, the share is negative
        // and is taken off again.
        return node.WorldPosition() + offset * (progress - std::exchange(shown, progress));
    });
}

Tween JumpTo(Node& node, Vec3 position, float power, int jumps, float seconds, Vec3 up) {
    return Animate(node, WorldPosition, seconds, [=](Vec3 start, float progress) {
        // `hop` runs from 0 to 1 within each arc, and 4 * hop * (1 - hop) peaks at 1 in its
        // middle: with 2 jumps, a progress of 0.25 is the top of the first. At the end the
        // fraction is 0, so the node lands. The clamp keeps an overshooting ease from starting
        // another hop.
        const float hop = glm::fract(std::clamp(progress, 0.0f, 1.0f) * float(std::max(jumps, 1)));
        return glm::mix(start, position, progress) + up * power * 4.0f * hop * (1 - hop);
    });
}

Tween MoveAlong(Node& node, std::vector<Vec3> points, float seconds) {
    auto shape = [points = std::move(points), path = std::optional<Spline>{}](Vec3 start, float progress) mutable {
        // Built on the first step, because the start is not known until the tween's turn comes.
        // The spline takes over `points`, and later steps reuse it.
        if (!path) {
            // A path that already begins at the start does not get that point twice, but a single
            // point gets it in any case, so that there are two to run between.
            if (points.size() < 2 || points.front() != start)
                points.insert(points.begin(), start);
            path.emplace(std::move(points));
        }
        return path->At(progress);
    };
    return Animate(node, WorldPosition, seconds, std::move(shape));
}

Tween ScaleTo(Node& node, Vec3 scale, float seconds) {
    return Blend(node, Scale, scale, seconds);
}

Tween ScaleTo(Node& node, float scale, float seconds) {
    return Blend(node, Scale, Vec3{scale}, seconds);
}

Tween SizeDeltaTo(Node& node, Vec2 size, float seconds) {
    return Blend(node, SizeDelta, {size, 0}, seconds);
}

Tween RotateTo(Node& node, Quat rotation, float seconds) {
    return Slerp(node, &Node::WorldRotation, &Node::SetWorldRotation, rotation, seconds);
}

Tween RotateTo(Node& node, Vec3 degrees, float seconds, Turn turn) {
    return BlendAngles(node, WorldAngles, degrees, seconds, turn);
}

Tween LocalRotateTo(Node& node, Quat rotation, float seconds) {
    return Slerp(node, &Node::LocalRotation, &Node::SetLocalRotation, rotation, seconds);
}

Tween LocalRotateTo(Node& node, Vec3 degrees, float seconds, Turn turn) {
    return BlendAngles(node, LocalAngles, degrees, seconds, turn);
}

Tween PunchScale(Node& node, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, Scale, punch, seconds, vibrato, elasticity);
}

Tween PunchPosition(Node& node, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, LocalPosition, punch, seconds, vibrato, elasticity);
}

Tween ShakeRotation(Node& node, Vec3 degrees, float seconds, int vibrato, float randomness) {
    Random& random = node.GetWorld().GetRandom();
    // The peaks are drawn when the tween is made, not while it runs, so a loop repeats the same
    // shake.
    std::vector<Vec3> peaks;
    for (int swing = 0; swing < SwingCount(vibrato, seconds); ++swing) {
        const float stray = glm::radians(random.Range(-randomness, randomness));
        const Vec3 direction{std::sin(stray), 0, swing % 2 == 0 ? 1 : -1};
        peaks.push_back(degrees * glm::normalize(direction));
    }
    return Swing(node, LocalAngles, std::move(peaks), seconds);
}

} // namespace Engine

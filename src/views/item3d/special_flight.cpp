/*
 * A flight joins three motions that run side by side for the same 0.7 seconds: a path through two
 * points in the air, a change of scale, and a spin. `FlySpecialItem` reads the item's place, size
 * and rotation when it is called and builds everything from them. The spin holds the item by
 * reference, so the item must outlive the tween.
 */
#include "views/item3d/special_flight.h"

#include "views/item3d/item_animations.h"

#include <algorithm>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

using ItemAnimations::CollectSpecial;

/// Degrees a second.
constexpr float RollSpeed = 540;
constexpr float TurnSpeed = 360;

// `remainder` gives the shorter way round, between -180 and 180. From 350 to 0 it is 10 rather
// than -350, so a step of at most 7.2 gives 357.2.
float TurnTowards(float from, float to, float maxStep) {
    return from + std::clamp(std::remainder(to - from, 360.0f), -maxStep, maxStep);
}

std::vector<Engine::Vec3> PathOf(Engine::Vec3 from, Engine::Vec3 target, Swing swing) {
    // With the item at x 10, the target at -10 and `Swing::Right`, this is 20, and the two points
    // lie at x 11.6 and 14. A target at the same x gives 0 and no swing.
    const float sideways = std::abs(from.x - target.x) * static_cast<float>(swing);
    return {{from.x + sideways * CollectSpecial.XCenterMultiply, CollectSpecial.YCenterPosition,
             from.z - CollectSpecial.ZCenterPosition},
            {from.x + sideways * CollectSpecial.XIconMultiply, CollectSpecial.YIconPosition,
             from.z - CollectSpecial.ZIconPosition},
            target};
}

Engine::Tween Spin(Engine::Component& owner, Engine::Node& item) {
    const Engine::Vec3 from = Engine::ToEuler(item.WorldRotation());
    const bool isFacingAway = from.y > CollectSpecial.MinAngle && from.y < CollectSpecial.MaxAngle;
    const float end = isFacingAway ? CollectSpecial.DefaultMaxAngle : CollectSpecial.DefaultMinAngle;
    // Each call works from the starting angles and the time since then, so the result does not
    // depend on the frame rate. The longest turn, 180 degrees, takes 0.5 of the 0.7 seconds.
    const auto turn = [&item, from, end](float seconds) {
        item.SetWorldRotation(
            Engine::FromEuler({from.x + RollSpeed * seconds, TurnTowards(from.y, end, TurnSpeed * seconds),
                               TurnTowards(from.z, end, TurnSpeed * seconds)}));
    };
    const float time = CollectSpecial.AnimationDuration;
    // The tweened value is itself the time in seconds; any ease but the linear one would distort
    // the speeds.
    return TweenValue(owner, 0, time, time, turn).SetEase(Engine::Ease::Linear);
}

} // namespace

Engine::Tween FlySpecialItem(Engine::Component& owner, Engine::Node& item, Engine::Vec3 target, Swing swing) {
    const float time = CollectSpecial.AnimationDuration;
    // The scale curve first runs to -0.55, away from this size, so the item swells to about 1.3
    // times before it shrinks.
    const Engine::Vec3 endScale = item.LocalScale() * CollectSpecial.ScaleMultiply;
    return Sequence(owner)
        .Append(
            MoveAlong(item, PathOf(item.WorldPosition(), target, swing), time).SetEase(CollectSpecial.MoveToIconCurve))
        .Join(ScaleTo(item, endScale, time).SetEase(CollectSpecial.MoveToIconScaleCurve))
        .Join(Spin(owner, item));
}

} // namespace Corvantis::Tessary

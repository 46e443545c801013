#include "views/item3d/fan_flight.h"

#include <algorithm>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

constexpr float SinkAbove = 10;
constexpr float RiseBelow = 5;
constexpr float SinkShare = 0.5f;

/// Radians a second.
constexpr float SwirlRate = 1.9f;
/// The speed that an item seeks for each unit that it is off its place, and how quickly it takes that speed on.
constexpr float Homing = 4;
constexpr float Grip = 9;
constexpr float MaxSwirlSpeed = 42;
constexpr float TumbleTorque = 7;
constexpr float SwingLostInDrop = 0.8f;
constexpr Engine::Vec3 Level{1, 0, 1};

} // namespace

FanFlight::FanFlight(Engine::Random& random)
    : _speed(std::max(16 * random.Value() - 6, 1.0f)), _lane(std::sqrt(random.Value())),
      _bearing(random.Range(0.0f, glm::two_pi<float>())), _tumbleAxis(random.OnUnitSphere()) {}

void FanFlight::Step(Engine::RigidBody& body, const BorderData& borders, float forceScale, float deltaTime) {
    const Engine::Vec3 lift{0, Lift(body.GetNode().WorldPosition().y) * forceScale, 0};
    body.AddImpulse((lift + Swirl(body, borders, deltaTime)) * deltaTime, _tumbleAxis * TumbleTorque * deltaTime);
}

void FanFlight::Drop(Engine::RigidBody& body) const {
    body.AddImpulse(-body.Velocity() * Level * SwingLostInDrop * body.Mass());
}

float FanFlight::Lift(float height) {
    if (height > SinkAbove)
        _isRising = false;
    if (height < RiseBelow)
        _isRising = true;
    return _isRising ? _speed : -SinkShare * _speed;
}

/// The lanes are rectangles, so that the heap still fills the corners when the wind drops.
Engine::Vec3 FanFlight::Swirl(const Engine::RigidBody& body, const BorderData& borders, float deltaTime) {
    _bearing += SwirlRate * deltaTime;
    const Engine::Vec2 heading{std::cos(_bearing), std::sin(_bearing)};
    const Engine::Vec2 share = heading / std::max(std::abs(heading.x), std::abs(heading.y)) * _lane * 0.5f + 0.5f;
    const Engine::Vec3 place{std::lerp(borders.LeftBorder, borders.RightBorder, share.x), 0,
                             std::lerp(borders.BottomBorder, borders.TopBorder, share.y)};

    const Engine::Vec3 sought = (place - body.GetNode().WorldPosition()) * Level * Homing;
    const Engine::Vec3 capped = sought * (MaxSwirlSpeed / std::max(glm::length(sought), MaxSwirlSpeed));
    return (capped - body.Velocity() * Level) * Grip * body.Mass();
}

} // namespace Corvantis::Tessary

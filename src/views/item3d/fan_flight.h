// One item's ride on one gust of the fan.
#pragma once

#include "engine/physics/rigid_body.h"
#include "engine/scene/random.h"
#include "models/game_field/game_field_model.h"

namespace Corvantis::Tessary {

/// The item bobs up and down at a speed of its own, which reorders the heap. Seen from above that alone would hardly
/// show, so it also tumbles and circles the field in a lane of its own.
class FanFlight {
public:
    explicit FanFlight(Engine::Random& random);

    void Step(Engine::RigidBody& body, const BorderData& borders, float forceScale, float deltaTime);
    /// Takes the swing out of the item, which would otherwise pile the heap up along the walls.
    void Drop(Engine::RigidBody& body) const;

private:
    float Lift(float height);
    Engine::Vec3 Swirl(const Engine::RigidBody& body, const BorderData& borders, float deltaTime);

    float _speed;
    bool _isRising = true;
    /// From 0 in the middle of the field to 1 along its walls.
    float _lane;
    /// Radians around the middle.
    float _bearing;
    Engine::Vec3 _tumbleAxis;
};

} // namespace Corvantis::Tessary

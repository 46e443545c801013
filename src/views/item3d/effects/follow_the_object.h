// Effects that stick to a moving object.
#pragma once

#include "engine/particles/particles.h"
#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// Without a target it stays where it is.
class FollowTheObjectComponent : public Engine::Component {
public:
    void SetTarget(Engine::Handle<Engine::Node> target);

private:
    void OnLateUpdate(float deltaTime) override;

    /// In world units.
    Engine::Param<Engine::Vec3> _offset{this, "offset", Engine::Vec3{0}};
    Engine::Handle<Engine::Node> _target;
};

class FollowTheObjectParticle final : public FollowTheObjectComponent {
public:
    /// Plays every emitter on and below the node.
    void Play();
    /// Lights the emitters named "tinted" in that colour, brighter than white by `TintFactor`, so that they glow. The
    /// others stay white, as the hot core of the light.
    void SetMaterialColor(Engine::Color color);
    /// The particles of the emitters named "tinted" are born in that colour, as bright as it is.
    void SetParticleColor(Engine::Color color);

    /// How much brighter than its colour a tinted effect shines.
    static constexpr float TintFactor = 9.571865f;

private:
    Engine::Refs<Engine::Particles> _particles{this, "tinted"};
};

} // namespace Corvantis::Tessary

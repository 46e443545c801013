/*
 * Places an effect's node at its target's world position plus an offset on every late update, and
 * plays or tints its particle emitters.
 */
#include "views/item3d/effects/follow_the_object.h"

namespace Corvantis::Tessary {

void FollowTheObjectComponent::SetTarget(Engine::Handle<Engine::Node> target) {
    _target = std::move(target);
    // Snaps to the target at once, so that the effect isn't left at its old place until the next
    // late update.
    OnLateUpdate(0);
    WantLateUpdate();
}

void FollowTheObjectComponent::OnLateUpdate(float) {
    if (_target)
        GetNode().SetWorldPosition(_target->WorldPosition() + *_offset);
}

void FollowTheObjectParticle::Play() {
    for (Engine::Particles* emitter : GetNode().GetAllInChildren<Engine::Particles>())
        emitter->Play();
}

void FollowTheObjectParticle::SetMaterialColor(Engine::Color color) {
    for (Engine::Particles* emitter : _particles)
        emitter->SetColor(color * TintFactor);
}

void FollowTheObjectParticle::SetParticleColor(Engine::Color color) {
    for (Engine::Particles* emitter : _particles)
        emitter->SetStartColor(color);
}

} // namespace Corvantis::Tessary

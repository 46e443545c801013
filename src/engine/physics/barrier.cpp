/*
 * Keeps a plane in the simulation while enabled; a move while disabled changes just the node,
 * whose position OnEnabled reads.
 */
#include "engine/physics/barrier.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace Engine {

void Barrier::MoveTo(Vec3 worldPosition) {
    GetNode().SetWorldPosition(worldPosition);
    if (_barrier)
        _barrier->MoveTo(worldPosition);
}

void Barrier::OnEnabled() {
    _barrier = GetWorld().Get<Physics>()._simulation->AddBarrier(_normal, GetNode().WorldPosition(), _friction);
}

} // namespace Engine

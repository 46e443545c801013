// A floor or a wall: an endless plane through its node, solid all the way behind.
#pragma once

#include "engine/physics/simulation.h"
#include "engine/scene/fields.h"

namespace Engine {

class Barrier final : public Component {
public:
    /// Moves the node and the plane with it. Bodies left behind the plane are eased back in front of it.
    void MoveTo(Vec3 worldPosition);

private:
    void OnEnabled() override;
    void OnDisabled() override { _barrier.reset(); }

    /// Points to the open side, in world space.
    Param<Vec3> _normal{this, "normal", {0, 1, 0}};
    Param<float> _friction{this, "friction", 0};
    std::unique_ptr<IBarrier> _barrier;
};

} // namespace Engine

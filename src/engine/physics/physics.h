// The world's rigid bodies: steps them, moves their nodes, and tells a body when the pointer is over it.
#pragma once

#include "engine/assets/per_mesh.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

/// For a component on a node with a `RigidBody`. The UI in front of the body is not considered.
class IPointerOverHandler {
public:
    /// Every frame in which the body is the nearest under the pointer.
    virtual void OnPointerOver() = 0;
    virtual void OnPointerLeft() = 0;

protected:
    ~IPointerOverHandler() = default;
};

/// A system of the world: `world.Get<Physics>()`. Queries see the bodies whose collider is on, where their nodes are.
class Physics : public Helmsa::Owner {
public:
    explicit Physics(World& world);

    std::optional<Hit> Raycast(const Ray& ray, float maxDistance = ISimulation::Unlimited);
    /// Where a sphere moving along the ray first touches each body, nearest first.
    std::vector<Hit> SphereCast(const Ray& ray, float radius, std::size_t maxHits);
    /// Throws the bodies within `radius` outward, less so the farther they lie, as if from `lift` below `centre`.
    void Explode(Vec3 centre, float radius, float impulse, float lift);

    /// While off, bodies pass through each other and only the floor and the walls stop them.
    void SetBodiesCollide(bool collide) { _simulation->SetBodiesCollide(collide); }
    bool IsAsleep() const { return _simulation->IsAsleep(); }

private:
    friend class Barrier;
    friend class RigidBody;

    void FollowNodes();
    void Step(float seconds);
    void StepAhead();
    void MoveNodes(float deltaTime);
    void TrackPointer();

    World& _world;
    std::unique_ptr<ISimulation> _simulation = ISimulation::Create();
    PerMesh<ConvexHull> _hulls;
    std::vector<RigidBody*> _bodies;
    /// Game time since the last step.
    float _lag = 0;
    /// The next step has run, or is running, while the last frame was drawn.
    bool _isStepAhead = false;
    Handle<Node> _underPointer;
};

} // namespace Engine

#include "engine/physics/physics.h"

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Engine {
namespace {

IPointerOverHandler* HandlerOn(const Handle<Node>& node) {
    return node ? node->Get<IPointerOverHandler>() : nullptr;
}

} // namespace

Physics::Physics(World& world) : _world(world) {
    // The input is made first, so that it has taken in this frame's events by the time the pointer is tracked.
    world.Get<Input>();
    Scheduler& scheduler = world.GetScheduler();
    scheduler.FrameBegan.Add(this, &Physics::TrackPointer);
    scheduler.PhysicsStep.Add(this, &Physics::Step);
    scheduler.EveryFrame.Add(this, &Physics::MoveNodes);
    scheduler.FrameEnded.Add(this, &Physics::StepAhead);
}

std::optional<Hit> Physics::Raycast(const Ray& ray, float maxDistance) {
    FollowNodes();
    return _simulation->Raycast(ray, maxDistance);
}

std::vector<Hit> Physics::SphereCast(const Ray& ray, float radius, std::size_t maxHits) {
    FollowNodes();
    return _simulation->SphereCast(ray, radius, maxHits);
}

void Physics::Explode(Vec3 centre, float radius, float impulse, float lift) {
    FollowNodes();
    _simulation->Explode(centre, radius, impulse, lift);
}

void Physics::FollowNodes() {
    std::ranges::for_each(_bodies, &RigidBody::FollowNode);
}

void Physics::Step(float seconds) {
    _lag -= seconds;
    if (!std::exchange(_isStepAhead, false)) {
        FollowNodes();
        _simulation->Step(seconds);
    }
    std::ranges::for_each(_bodies, &RigidBody::RecordStep);
}

// While the heap moves a step is due in nearly every frame, and it changes no node before then, so it runs while the
// last frame is drawn. Whatever the game does to a body meanwhile waits for it, and so acts from the step after.
void Physics::StepAhead() {
    if (_isStepAhead || !_world.GetScheduler().DrawsFrames())
        return;
    FollowNodes();
    _isStepAhead = _simulation->BeginStep(Scheduler::FixedDeltaTime);
}

void Physics::MoveNodes(float deltaTime) {
    _lag = std::clamp(_lag + deltaTime, 0.0f, Scheduler::FixedDeltaTime);
    for (RigidBody* body : _bodies)
        body->MoveNode(_lag / Scheduler::FixedDeltaTime);
}

void Physics::TrackPointer() {
    const Camera* camera = Camera::Main(_world);
    std::optional<Hit> hit;
    if (camera && !_bodies.empty())
        hit = Raycast(camera->ScreenPointToRay(_world.Get<Input>().PointerPosition()));

    const Handle<Node> before = std::exchange(_underPointer, hit ? &hit->Body->GetNode() : nullptr);
    if (IPointerOverHandler* left = before != _underPointer ? HandlerOn(before) : nullptr)
        left->OnPointerLeft();
    if (IPointerOverHandler* over = HandlerOn(_underPointer))
        over->OnPointerOver();
}

} // namespace Engine

/*
 * Ties a node to a simulated body that exists only while there is a mesh, the collider is on and
 * the component is active. FollowNode carries writes to the node into the body; RecordStep and
 * MoveNode carry steps back out. MoveNode notes its own writes in `_known`, or the next FollowNode
 * would take them for a teleport.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

Pose WorldPoseOf(const Node& node) {
    return {node.WorldPosition(), node.WorldRotation(), node.WorldScale().x};
}

} // namespace

void RigidBody::SetColliderMesh(std::shared_ptr<const Mesh> mesh) {
    // The hull is handed over only in Enter, so the old body must go before the new mesh counts.
    Leave();
    _mesh = std::move(mesh);
    UpdatePresence();
}

void RigidBody::SetColliderEnabled(bool isEnabled) {
    _isColliderEnabled = isEnabled;
    UpdatePresence();
}

void RigidBody::SetMass(float mass) {
    _mass = mass;
    if (_body)
        _body->SetMass(mass);
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (std::exchange(_isKinematic, isKinematic) != isKinematic && _body)
        _body->SetKinematic(isKinematic);
}

void RigidBody::SetRotationFrozen(bool isFrozen) {
    if (std::exchange(_isRotationFrozen, isFrozen) != isFrozen && _body)
        _body->SetRotationFrozen(isFrozen);
}

void RigidBody::AddImpulse(Vec3 impulse, Vec3 angularImpulse) {
    if (_body)
        _body->AddImpulse(impulse, angularImpulse);
}

void RigidBody::UpdatePresence() {
    if (!_mesh || !_isColliderEnabled || !IsActiveAndEnabled())
        Leave();
    else if (!_body)
        Enter();
}

void RigidBody::Enter() {
    Physics& physics = GetWorld().Get<Physics>();
    _beforeStep = _afterStep = WorldPoseOf(GetNode());
    _known = LocalPose();
    _body = physics._simulation->AddBody(physics._hulls.Get(_mesh, ConvexHull::OfMesh), _afterStep, this);
    // Settings made while there was no body were only stored, so they are applied now.
    _body->SetMass(_mass);
    _body->SetKinematic(_isKinematic);
    _body->SetRotationFrozen(_isRotationFrozen);
    physics._bodies.push_back(this);
}

void RigidBody::Leave() {
    // Does nothing when already out, so it may be called repeatedly.
    if (std::exchange(_body, nullptr))
        std::erase(GetWorld().Get<Physics>()._bodies, this);
}

Pose RigidBody::LocalPose() const {
    const Node& node = GetNode();
    return {node.LocalPosition(), node.LocalRotation(), node.LocalScale().x};
}

void RigidBody::FollowNode() {
    const Pose local = LocalPose();
    if (local == _known)
        return;

    const Pose world = WorldPoseOf(GetNode());
    if (local.Position != _known.Position || local.Rotation != _known.Rotation) {
        _beforeStep = _afterStep = world;
        _body->Teleport(world);
    } else {
        // A change of scale alone keeps both positions, so the motion between them goes on
        // smoothly.
        _beforeStep.Scale = _afterStep.Scale = world.Scale;
        _body->SetScale(world.Scale);
    }
    _known = local;
}

void RigidBody::RecordStep() {
    // For a body that fell asleep both poses become equal, which lets MoveNode finish exactly
    // there and then stop.
    _beforeStep = _afterStep;
    if (!_isKinematic && _body->IsAwake()) {
        _afterStep = _body->GetPose();
        _isNodeBehind = true;
    }
}

void RigidBody::MoveNode(float progress) {
    if (!_isNodeBehind || _isKinematic)
        return;
    // Takes in writes made since the last look, which the lines below would otherwise overwrite.
    FollowNode();
    GetNode().SetWorldPosition(glm::mix(_beforeStep.Position, _afterStep.Position, progress));
    GetNode().SetWorldRotation(glm::normalize(glm::slerp(_beforeStep.Rotation, _afterStep.Rotation, progress)));
    _known = LocalPose();
    _isNodeBehind = _beforeStep != _afterStep;
}

} // namespace Engine

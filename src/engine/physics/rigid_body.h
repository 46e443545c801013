// Makes a node a solid that falls, tumbles and can be picked.
#pragma once

#include "engine/assets/mesh.h"
#include "engine/physics/simulation.h"
#include "engine/scene/fields.h"

namespace Engine {

/// Its shape is the convex hull of a mesh, scaled evenly with the node. Writing the node's transform teleports it.
class RigidBody final : public Component {
public:
    /// Without a mesh, or with the collider off, the body is not in the simulation and its node stays where it is put.
    void SetColliderMesh(std::shared_ptr<const Mesh> mesh);
    void SetColliderEnabled(bool isEnabled);

    Vec3 Velocity() const { return _body ? _body->Velocity() : Vec3{0}; }
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// A kinematic body shoves others aside but moves only with its node.
    void SetKinematic(bool isKinematic);
    void SetRotationFrozen(bool isFrozen);
    void AddImpulse(Vec3 impulse, Vec3 angularImpulse = Vec3{0});

private:
    friend class Physics;

    void OnEnabled() override { UpdatePresence(); }
    void OnDisabled() override { Leave(); }

    void UpdatePresence();
    void Enter();
    void Leave();
    Pose LocalPose() const;

    void FollowNode();
    void RecordStep();
    /// Steps are fewer than frames, so the node is shown `progress` of the way through the last step.
    void MoveNode(float progress);

    Param<float> _mass{this, "mass", 1};
    std::shared_ptr<const Mesh> _mesh;
    bool _isColliderEnabled = true;
    bool _isKinematic = false;
    bool _isRotationFrozen = false;

    std::unique_ptr<IBody> _body;
    Pose _beforeStep;
    Pose _afterStep;
    /// The node's local transform as the body last knew it; a difference is someone else's doing.
    Pose _known;
    bool _isNodeBehind = false;
};

} // namespace Engine

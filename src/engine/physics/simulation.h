// Rigid bodies in a pit with a floor and walls. It knows nothing of nodes: `Physics` ties it to the scene.
#pragma once

#include "engine/camera/ray.h"
#include "engine/physics/convex_hull.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class RigidBody;

struct Pose {
    glm::vec3 Position{};
    glm::quat Rotation{1, 0, 0, 0};
    float Scale = 1;

    bool operator==(const Pose&) const = default;
};

/// One solid. Destroying it takes it out of its simulation.
class IBody {
public:
    virtual ~IBody() = default;

    virtual Pose GetPose() const = 0;
    /// Keeps the velocity, and wakes whatever may have been lying on the body.
    virtual void Teleport(const Pose& pose) = 0;
    /// Growing wakes nothing, so an item that swells under a finger stays under it.
    virtual void SetScale(float scale) = 0;
    virtual glm::vec3 Velocity() const = 0;
    virtual bool IsAwake() const = 0;

    virtual void SetMass(float mass) = 0;
    /// A kinematic body shoves others aside but is moved only by `Teleport`.
    virtual void SetKinematic(bool isKinematic) = 0;
    virtual void SetRotationFrozen(bool isFrozen) = 0;
    virtual void AddImpulse(glm::vec3 impulse, glm::vec3 angularImpulse) = 0;
};

/// The solid half of space behind a plane. A body found deep inside it is eased out instead of being shot out.
class IBarrier {
public:
    virtual ~IBarrier() = default;

    virtual void MoveTo(glm::vec3 pointOnPlane) = 0;
};

struct Hit {
    RigidBody* Body = nullptr;
    glm::vec3 Point{};
};

/// The same calls in the same order give the same poses, to the last digit. Queries see bodies, never barriers.
/// Once the last body and barrier have gone, nothing of theirs is kept: a heap put in then lands as in a new one.
class ISimulation {
public:
    /// Farther than any camera stands from what it sees.
    static constexpr float Unlimited = 400;

    static std::unique_ptr<ISimulation> Create();
    virtual ~ISimulation() = default;

    /// Queries report the body as `owner`.
    virtual std::unique_ptr<IBody> AddBody(const ConvexHull& hull, const Pose& pose, RigidBody* owner) = 0;
    virtual std::unique_ptr<IBarrier> AddBarrier(glm::vec3 normal, glm::vec3 pointOnPlane, float friction) = 0;

    /// While off, bodies pass through each other and only barriers stop them.
    virtual void SetBodiesCollide(bool collide) = 0;

    /// Costs nothing while every body sleeps.
    virtual void Step(float seconds) = 0;
    /// Steps on a thread of the simulation's own, so that the caller can go on meanwhile; any call on the simulation,
    /// its bodies or its barriers waits for the step to end. False when every body sleeps and so nothing was begun.
    virtual bool BeginStep(float seconds) = 0;
    virtual bool IsAsleep() const = 0;

    virtual std::optional<Hit> Raycast(const Ray& ray, float maxDistance = Unlimited) const = 0;
    /// Where a sphere moving along the ray first touches each body, nearest first.
    virtual std::vector<Hit> SphereCast(const Ray& ray, float radius, std::size_t maxHits) const = 0;
    /// Throws the bodies within `radius` outward, less so the farther they lie, as if from `lift` below `centre`.
    virtual void Explode(glm::vec3 centre, float radius, float impulse, float lift) = 0;
};

} // namespace Engine

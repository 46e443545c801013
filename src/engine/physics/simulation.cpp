// The simulation on Bullet, tuned so that a heap of toys lands briskly and then lies quite still.
#include "engine/physics/simulation.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace Engine {
namespace {

constexpr float Gravity = 90;
constexpr int SolverIterations = 10;
constexpr float HullMargin = 0.15f;
/// A hull is never scaled below this, since one without extent has no inertia.
constexpr float MinScale = 0.5f;
constexpr float Friction = 0.5f;
constexpr float LinearDamping = 0.1f;
constexpr float AngularDamping = 0.6f;

// With Bullet's own thresholds most big heaps never fall asleep.
constexpr float SleepSpeed = 2;
constexpr float SleepSpin = 1.5f;
constexpr float SleepDelay = 0.3f;

/// A body rests on another when it pushes it at least this steeply downward (the y of a direction).
constexpr float MaxRestingPush = -0.25f;

/// The solver takes back a share of a contact's depth in each step, so this caps the speed at which a barrier pushes.
constexpr float MaxBarrierDepth = 1.2f;
/// A body wholly behind a barrier is tossed back, to drop onto the heap instead of ploughing into its side.
constexpr float TossSpeed = 20;
constexpr float TossClimb = 20;

btVector3 ToBullet(glm::vec3 vector) {
    return {vector.x, vector.y, vector.z};
}
btQuaternion ToBullet(glm::quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}
glm::vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}
glm::quat FromBullet(const btQuaternion& rotation) {
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

bool IsBarrier(const btCollisionObject& object) {
    return object.getCollisionShape()->isInfinite();
}

/// Decides which contacts count, and for how much.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool BodiesCollide = true;

    bool needsCollision(const btCollisionObject* first, const btCollisionObject* second) override {
        return Meet(*first, *second) && btCollisionDispatcher::needsCollision(first, second);
    }

    bool needsResponse(const btCollisionObject* first, const btCollisionObject* second) override {
        return Meet(*first, *second) && btCollisionDispatcher::needsResponse(first, second);
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        for (int index = 0; index < getNumManifolds(); ++index) {
            btPersistentManifold& contacts = *getManifoldByIndexInternal(index);
            if (contacts.getNumContacts() > 0 && (IsBarrier(*contacts.getBody0()) || IsBarrier(*contacts.getBody1())))
                CapDepth(contacts);
        }
    }

private:
    bool Meet(const btCollisionObject& first, const btCollisionObject& second) const {
        return BodiesCollide || IsBarrier(first) || IsBarrier(second);
    }

    static void CapDepth(btPersistentManifold& contacts) {
        for (int index = 0; index < contacts.getNumContacts(); ++index) {
            btManifoldPoint& contact = contacts.getContactPoint(index);
            contact.setDistance(std::max(contact.getDistance(), -MaxBarrierDepth));
        }
    }
};

/// Runs the steps of one pit on a thread of its own, one at a time.
class Stepper {
public:
    Stepper() = default;
    Stepper(const Stepper&) = delete;

    ~Stepper() {
        Wait();
        {
            const std::scoped_lock lock(_mutex);
            _isStopping = true;
        }
        _changed.notify_all();
        if (_thread.joinable())
            _thread.join();
    }

    /// Waits for the step before.
    void Start(std::function<void()> step) {
        Wait();
        if (!_thread.joinable()) {
            try {
                _thread = std::thread(&Stepper::Work, this);
            } catch (const std::system_error&) {
                step(); // Without a thread of its own the pit steps as the caller's part.
                return;
            }
        }
        {
            const std::scoped_lock lock(_mutex);
            _step = std::move(step);
            _isBusy.store(true, std::memory_order_relaxed);
        }
        _changed.notify_all();
    }

    /// Afterwards the step's every change is seen by the caller.
    void Wait() {
        if (!_isBusy.load(std::memory_order_acquire))
            return;
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_step; });
    }

private:
    void Work() {
        std::unique_lock lock(_mutex);
        while (true) {
            _changed.wait(lock, [this] { return _step || _isStopping; });
            if (!_step)
                return;
            lock.unlock();
            _step();
            lock.lock();
            _step = nullptr;
            _isBusy.store(false, std::memory_order_release);
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::function<void()> _step;
    std::atomic<bool> _isBusy = false;
    bool _isStopping = false;
    std::thread _thread;
};

class Body;
class Barrier;

/// What the simulation shares with the bodies and barriers in it. While a step runs, only its thread touches the rest:
/// everyone else calls `Settle` first.
struct Pit {
    explicit Pit(bool bodiesCollide) {
        World.setGravity({0, -Gravity, 0});
        World.getSolverInfo().m_numIterations = SolverIterations;
        World.setForceUpdateAllAabbs(false);
        Contacts.BodiesCollide = bodiesCollide;
    }

    btDefaultCollisionConfiguration Configuration;
    Dispatcher Contacts{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Contacts, &Broadphase, &Solver, &Configuration};
    std::vector<Body*> Bodies;
    std::vector<Barrier*> Barriers;
    bool IsAsleep = true;
    /// Bullet wakes nothing when a support is moved or removed, so the next step wakes every body.
    bool IsDisturbed = false;
    /// Goes first, and waits for a running step before the world goes.
    Stepper Steps;

    Pit& Settle() {
        Steps.Wait();
        return *this;
    }

    /// In whichever thread steps the pit.
    void Step(float seconds);
};

class Barrier final : public IBarrier {
public:
    Barrier(std::shared_ptr<Pit> pit, glm::vec3 normal, glm::vec3 pointOnPlane, float friction)
        : _pit(std::move(pit)), _shape(ToBullet(normal), 0) {
        _object.setCollisionShape(&_shape);
        _object.setFriction(friction);
        _object.setActivationState(ISLAND_SLEEPING);
        _pit->World.addCollisionObject(&_object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
        _pit->Barriers.push_back(this);
        MoveTo(pointOnPlane);
    }

    ~Barrier() override {
        _pit->Settle().World.removeCollisionObject(&_object);
        std::erase(_pit->Barriers, this);
    }

    void MoveTo(glm::vec3 pointOnPlane) override {
        _pit->Settle().IsDisturbed = true;
        _object.getWorldTransform().setOrigin(ToBullet(pointOnPlane));
    }

    const btVector3& Normal() const { return _shape.getPlaneNormal(); }
    /// Negative inside the barrier.
    float DistanceTo(const btVector3& point) const {
        return Normal().dot(point - _object.getWorldTransform().getOrigin());
    }

private:
    /// Outlives the Bullet objects below it; the last body or barrier to go takes the pit along.
    const std::shared_ptr<Pit> _pit;
    btStaticPlaneShape _shape;
    btCollisionObject _object;
};

class Body final : public IBody {
public:
    Body(std::shared_ptr<Pit> pit, const ConvexHull& hull, const Pose& pose, RigidBody* owner)
        : _pit(std::move(pit)), _hull(hull) {
        for (glm::vec3 point : hull.Points)
            _shape.addPoint(ToBullet(point), false);
        _shape.setMargin(HullMargin);
        _body.setFriction(Friction);
        _body.setDamping(LinearDamping, AngularDamping);
        _body.setSleepingThresholds(SleepSpeed, SleepSpin);
        _body.setUserPointer(owner);
        Place(pose);
        _pit->World.addRigidBody(&_body);
        _pit->Bodies.push_back(this);
    }

    ~Body() override {
        _pit->Settle().IsDisturbed |= HoldsAnotherUp();
        _pit->World.removeRigidBody(&_body);
        std::erase(_pit->Bodies, this);
    }

    Pose GetPose() const override {
        _pit->Settle();
        const btTransform& transform = _body.getWorldTransform();
        return {FromBullet(transform * ToBullet(-_hull.Centre * _scale)), FromBullet(transform.getRotation()), _scale};
    }

    void Teleport(const Pose& pose) override {
        _pit->Settle();
        Place(pose);
        _pit->World.updateSingleAabb(&_body);
    }

    glm::vec3 Velocity() const override {
        _pit->Settle();
        return FromBullet(_body.getLinearVelocity());
    }

    void SetScale(float scale) override {
        const bool wasDisturbed = _pit->Settle().IsDisturbed;
        Pose pose = GetPose();
        pose.Scale = scale;
        Teleport(pose);
        _pit->IsDisturbed = wasDisturbed || scale < _steppedScale;
    }

    bool IsAwake() const override {
        _pit->Settle();
        return IsActive();
    }

    void SetMass(float mass) override {
        _pit->Settle();
        _mass = mass;
        UpdateMass();
    }

    /// A kinematic body stays among the dynamic ones, as one of endless mass that gravity leaves alone.
    void SetKinematic(bool isKinematic) override {
        _pit->Settle();
        _isKinematic = isKinematic;
        _body.setLinearVelocity({0, 0, 0});
        _body.setAngularVelocity({0, 0, 0});
        UpdateMass();
        _pit->IsDisturbed = true;
    }

    void SetRotationFrozen(bool isFrozen) override {
        _pit->Settle();
        _body.setAngularFactor(isFrozen ? 0 : 1);
        _body.setAngularVelocity({0, 0, 0});
        _pit->IsDisturbed = true;
    }

    void AddImpulse(glm::vec3 impulse, glm::vec3 angularImpulse) override {
        _pit->Settle();
        _body.applyCentralImpulse(ToBullet(impulse));
        _body.applyTorqueImpulse(ToBullet(angularImpulse));
        Wake();
        _pit->IsAsleep = false;
    }

    // What the step asks, from its own thread.
    glm::vec3 Centre() const { return FromBullet(_body.getCenterOfMassPosition()); }
    bool IsActive() const { return _body.isActive(); }
    void Wake() { _body.activate(); }

    void BeforeStep() {
        if (!_body.isActive())
            return;
        _steppedScale = _scale;
        // Bullet's own delay is a global of two seconds; running the body's timer out keeps ours private.
        if (_body.getDeactivationTime() > SleepDelay)
            _body.setDeactivationTime(BT_LARGE_FLOAT);

        for (const Barrier* barrier : _pit->Barriers) {
            if (barrier->DistanceTo(_body.getCenterOfMassPosition()) < -_radius) {
                KeepSpeedAlong(barrier->Normal(), TossSpeed);
                KeepSpeedAlong({0, 1, 0}, TossClimb);
            }
        }
    }

private:
    void Place(const Pose& pose) {
        if (pose.Scale != _scale)
            Resize(pose.Scale);
        const glm::vec3 centre = pose.Position + pose.Rotation * (_hull.Centre * _scale);
        _body.setCenterOfMassTransform(btTransform(ToBullet(pose.Rotation), ToBullet(centre)));
        _pit->IsDisturbed = true;
    }

    /// Bullet wraps a hull in its margin, so the points are pulled in by as much.
    void Resize(float scale) {
        _scale = scale;
        _radius = HullMargin;
        for (std::size_t index = 0; index < _hull.Points.size(); ++index) {
            const btVector3 point = ToBullet(_hull.Points[index]) * std::max(scale, MinScale);
            const float length = std::max(point.length(), 2 * HullMargin);
            _shape.getUnscaledPoints()[index] = point * (1 - HullMargin / length);
            _radius = std::max(_radius, length);
        }
        _shape.recalcLocalAabb();
        UpdateMass();
    }

    void UpdateMass() {
        const float mass = _isKinematic ? 0 : _mass;
        btVector3 inertia;
        _shape.calculateLocalInertia(mass, inertia);
        _body.setMassProps(mass, inertia);
        _body.updateInertiaTensor();
    }

    /// False when the body only lies on others, so that the heap can sleep on without it.
    bool HoldsAnotherUp() const {
        for (int index = 0; index < _pit->Contacts.getNumManifolds(); ++index) {
            const btPersistentManifold& contacts = *_pit->Contacts.getManifoldByIndexInternal(index);
            const bool isFirst = contacts.getBody0() == &_body;
            if ((!isFirst && contacts.getBody1() != &_body) ||
                IsBarrier(isFirst ? *contacts.getBody1() : *contacts.getBody0()))
                continue;
            for (int point = 0; point < contacts.getNumContacts(); ++point) {
                const btManifoldPoint& contact = contacts.getContactPoint(point);
                const float pushOnOther = contact.m_normalWorldOnB.y() * (isFirst ? -1 : 1);
                if (contact.getAppliedImpulse() > 0 && pushOnOther > MaxRestingPush)
                    return true;
            }
        }
        return false;
    }

    void KeepSpeedAlong(const btVector3& direction, float speed) {
        const btVector3& velocity = _body.getLinearVelocity();
        _body.setLinearVelocity(velocity + direction * std::max(speed - velocity.dot(direction), 0.f));
    }

    /// Outlives the Bullet objects below it; the last body or barrier to go takes the pit along.
    const std::shared_ptr<Pit> _pit;
    ConvexHull _hull;
    float _scale = -1;
    /// The size that its neighbours have settled around.
    float _steppedScale = 0;
    float _radius = 0;
    float _mass = 1;
    bool _isKinematic = false;
    btConvexHullShape _shape;
    btRigidBody _body{_mass, nullptr, &_shape};
};

void Pit::Step(float seconds) {
    std::ranges::for_each(Bodies, &Body::BeforeStep);
    World.stepSimulation(seconds, 0);
    IsAsleep = std::ranges::none_of(Bodies, &Body::IsActive);
}

Hit HitOn(const btCollisionObject& object, const btVector3& point) {
    return {static_cast<RigidBody*>(object.getUserPointer()), FromBullet(point)};
}

struct EverySweptBody final : btCollisionWorld::ConvexResultCallback {
    std::vector<std::pair<float, Hit>> HitsByFraction;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // Despite its name, the point of a convex body is given in world space.
        HitsByFraction.emplace_back(result.m_hitFraction, HitOn(*result.m_hitCollisionObject, result.m_hitPointLocal));
        return m_closestHitFraction;
    }
};

/// Its pit lasts as long as a body or barrier is in it, so that a level's contact pools and solver arrays, grown to the
/// size of its heap, go with the level.
class Simulation final : public ISimulation {
public:
    std::unique_ptr<IBody> AddBody(const ConvexHull& hull, const Pose& pose, RigidBody* owner) override {
        return std::make_unique<Body>(OpenPit(), hull, pose, owner);
    }

    std::unique_ptr<IBarrier> AddBarrier(glm::vec3 normal, glm::vec3 pointOnPlane, float friction) override {
        return std::make_unique<Barrier>(OpenPit(), normal, pointOnPlane, friction);
    }

    void SetBodiesCollide(bool collide) override {
        _bodiesCollide = collide;
        if (const auto pit = Settled()) {
            pit->Contacts.BodiesCollide = collide;
            pit->IsDisturbed = true;
        }
    }

    void Step(float seconds) override {
        if (const auto pit = ToStep())
            pit->Step(seconds);
    }

    bool BeginStep(float seconds) override {
        const auto pit = ToStep();
        // The pit outlives the step: whoever would end it settles first.
        if (pit)
            pit->Steps.Start([&pit = *pit, seconds] { pit.Step(seconds); });
        return pit != nullptr;
    }

    bool IsAsleep() const override {
        const auto pit = Settled();
        return !pit || Sleeps(*pit);
    }

    std::optional<Hit> Raycast(const Ray& ray, float maxDistance) const override {
        const auto pit = Settled();
        if (!pit)
            return std::nullopt;
        btCollisionWorld::ClosestRayResultCallback nearest(ToBullet(ray.Origin), ToBullet(ray.PointAt(maxDistance)));
        nearest.m_collisionFilterMask = btBroadphaseProxy::DefaultFilter;
        pit->World.rayTest(nearest.m_rayFromWorld, nearest.m_rayToWorld, nearest);
        if (!nearest.hasHit())
            return std::nullopt;
        return HitOn(*nearest.m_collisionObject, nearest.m_hitPointWorld);
    }

    std::vector<Hit> SphereCast(const Ray& ray, float radius, std::size_t maxHits) const override {
        const auto pit = Settled();
        if (!pit)
            return {};
        const btSphereShape sphere(radius);
        const auto at = [&ray](float distance) {
            return btTransform(btQuaternion::getIdentity(), ToBullet(ray.PointAt(distance)));
        };
        EverySweptBody swept;
        swept.m_collisionFilterMask = btBroadphaseProxy::DefaultFilter;
        pit->World.convexSweepTest(&sphere, at(0), at(Unlimited), swept);

        std::ranges::sort(swept.HitsByFraction, {}, &std::pair<float, Hit>::first);
        std::vector<Hit> hits;
        for (std::size_t index = 0; index < std::min(maxHits, swept.HitsByFraction.size()); ++index)
            hits.push_back(swept.HitsByFraction[index].second);
        return hits;
    }

    void Explode(glm::vec3 centre, float radius, float impulse, float lift) override {
        const auto pit = Settled();
        if (!pit)
            return;
        const glm::vec3 source = centre - glm::vec3(0, lift, 0);
        for (Body* body : pit->Bodies) {
            const float strength = 1 - glm::distance(body->Centre(), centre) / radius;
            if (strength > 0 && body->Centre() != source)
                body->AddImpulse(glm::normalize(body->Centre() - source) * impulse * strength, {});
        }
    }

private:
    static bool Sleeps(const Pit& pit) { return pit.IsAsleep && !pit.IsDisturbed; }

    std::shared_ptr<Pit> Settled() const {
        std::shared_ptr<Pit> pit = _pit.lock();
        if (pit)
            pit->Settle();
        return pit;
    }

    /// None while every body sleeps.
    std::shared_ptr<Pit> ToStep() {
        const auto pit = Settled();
        if (!pit || Sleeps(*pit))
            return nullptr;
        if (std::exchange(pit->IsDisturbed, false))
            std::ranges::for_each(pit->Bodies, &Body::Wake);
        return pit;
    }

    // Not one block with its count, as make_shared would have it, which the weak pointer would keep.
    std::shared_ptr<Pit> OpenPit() {
        std::shared_ptr<Pit> pit = Settled();
        if (!pit)
            _pit = pit = std::make_unique<Pit>(_bodiesCollide);
        return pit;
    }

    std::weak_ptr<Pit> _pit;
    bool _bodiesCollide = true;
};

} // namespace

std::unique_ptr<ISimulation> ISimulation::Create() {
    return std::make_unique<Simulation>();
}

} // namespace Engine

/*
 * Emits particles, moves them and draws them. `_time` is the clock of the present round and
 * decides when particles come; `_particles` holds those in the air, which outlive the clock.
 * `Start` and `Emit` ask for updates, and `OnUpdate` gives them up once the clock is unset and the
 * list is empty. Positions are kept in the space that `_detached` selects, so `Origin`,
 * `SpaceToPixels` and `AttractorPosition` must agree on it. Size, opacity and the pull of the
 * attractor are not stored but worked out from a particle's age while drawing.
 */
#include "engine/particles/particles.h"

#include "engine/scene/world.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Counted for each emitter by itself; `Spawn` quietly drops what goes beyond it.
constexpr size_t MostParticles = 500;
constexpr float PrewarmStep = 0.05f;
constexpr float FullTurn = glm::two_pi<float>();

// The curve needs at least one value. For {1, 1, 1, 0} a share of 5/6 falls at place 2.5, halfway
// between 1 and 0, and gives 0.5.
float Sample(const std::vector<float>& curve, float share) {
    const float place = std::clamp(share, 0.f, 1.f) * static_cast<float>(curve.size() - 1);
    const auto before = static_cast<size_t>(place);
    // At a share of 1 `before` is already the last value, hence the `min`.
    return std::lerp(curve[before], curve[std::min(before + 1, curve.size() - 1)], place - std::floor(place));
}

Vec2 Heading(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

void Particles::Play() {
    for (Particles* emitter : GetNode().GetAllInChildren<Particles>())
        emitter->Start();
}

void Particles::Stop() {
    // Only the clock goes; `OnUpdate` keeps moving the particles that are left.
    for (Particles* emitter : GetNode().GetAllInChildren<Particles>())
        emitter->_time.reset();
}

void Particles::Clear() {
    Stop();
    for (Particles* emitter : GetNode().GetAllInChildren<Particles>())
        emitter->_particles.clear();
}

void Particles::Emit(int count) {
    const Vec2 origin = Origin();
    for (int i = 0; i < count; ++i)
        Spawn(origin);
    // The clock may be unset here, and without updates the new particles would hang still.
    WantUpdate();
}

bool Particles::IsAlive() const {
    return std::ranges::any_of(GetNode().GetAllInChildren<Particles>(), [](const Particles* emitter) {
        // Disabled emitters do not count, so they cannot hold up `_destroyWhenDone`.
        return emitter->IsActiveAndEnabled() && (emitter->_time || !emitter->_particles.empty());
    });
}

void Particles::OnEnabled() {
    Effect::OnEnabled();
    // The outermost emitter decides for the whole effect.
    const Particles* outermost = this;
    // The climb ends at the first ancestor without an emitter; an emitter above such a gap has no
    // say.
    for (const Node* node = GetNode().Parent(); node && node->Get<Particles>(); node = node->Parent())
        outermost = node->Get<Particles>();
    if (outermost->_autoPlay)
        Start();
}

void Particles::OnDisabled() {
    Effect::OnDisabled();
    _time.reset();
    _particles.clear();
}

void Particles::Start() {
    // Must be read before the clock is set below.
    const bool isIdle = !_time && _particles.empty();
    // A delay of 2 starts the clock at -2, and emission waits until it reaches 0.
    _time = -_delay;
    _isBurstDue = true;
    _particlesOwed = 0;
    _trailEnd.reset();
    WantUpdate();

    // Runs through the longest lifetime in advance, about 20 steps for 1 second, so a stream
    // appears already full. Only an idle emitter is warmed: otherwise the particles still in the
    // air would leap ahead. A delay uses up part of this time.
    for (float warmed = 0; _prewarm && isIdle && warmed < _lifetime->y; warmed += PrewarmStep) {
        Move(PrewarmStep);
        RunEmission(PrewarmStep);
    }
}

void Particles::OnUpdate(float deltaTime) {
    // Moving comes first, so that particles made in this step are first drawn where they started.
    Move(deltaTime);
    RunEmission(deltaTime);
    if (_time || !_particles.empty())
        return;

    // An emitter that destroys its node keeps its updates, since emitters below may still be busy
    // and it must ask again.
    if (!_destroyWhenDone)
        WantUpdate(false);
    else if (!IsAlive())
        GetNode().Destroy();
}

void Particles::RunEmission(float deltaTime) {
    if (!_time || (*_time += deltaTime) < 0)
        return;

    // The flag is cleared even while emission is paused, so a burst that falls into a pause is
    // lost, not postponed.
    if (std::exchange(_isBurstDue, false) && _emitting)
        Emit(_burst);
    if (_emitting) {
        // Fractions carry over: at 20 a second and steps of 0.016 s, 0.32 is owed each time, the
        // fourth step reaches 1.28, one particle comes and 0.28 stays.
        _particlesOwed += _rate * deltaTime;
        Emit(static_cast<int>(_particlesOwed));
        _particlesOwed -= std::floor(_particlesOwed);
    }
    if (_trailSpacing > 0)
        LayTrail();

    // Without a stream there is nothing to wait for after the burst, so the clock stops at once
    // whatever the duration.
    const bool isStream = _rate > 0 || _trailSpacing > 0;
    // The duration is subtracted rather than the clock set to 0, so the overshoot counts towards
    // the next round.
    if (_loop && *_time >= _duration) {
        *_time -= _duration;
        _isBurstDue = true;
    } else if (!_loop && (!isStream || *_time >= _duration)) {
        _time.reset();
    }
}

// Needs a spacing above zero, which the caller checks, or the loop would not end. Unless detached,
// `Origin` is constantly zero and no trail is laid.
void Particles::LayTrail() {
    const Vec2 origin = Origin();
    // While paused the mark follows the emitter, so resuming does not fill in the stretch
    // travelled meanwhile.
    if (!_trailEnd || !_emitting)
        _trailEnd = origin;
    // With a spacing of 10 and a move of 25, particles come at 10 and 20, and the last 5 count
    // towards the next.
    while (glm::distance(*_trailEnd, origin) >= _trailSpacing) {
        *_trailEnd += glm::normalize(origin - *_trailEnd) * *_trailSpacing;
        Spawn(*_trailEnd);
    }
}

void Particles::Spawn(Vec2 origin) {
    if (_sprites->empty() || _particles.size() >= MostParticles)
        return;

    Random& random = GetWorld().GetRandom();
    const auto pick = [&](Range range) { return std::lerp(range.x, range.y, random.Value()); };
    if (_fillRect)
        origin += GetNode().LocalRect().PointAt({random.Value(), random.Value()});
    // One heading serves both the offset and the velocity, so particles start on a ring and fly
    // straight out from it. 0 degrees points right, 90 up.
    const Vec2 heading = Heading(glm::radians(pick(_direction)));
    _particles.push_back({.Look = random.Pick(*_sprites),
                          .Tint = random.Pick(*_colors),
                          .Position = origin + heading * pick(_radius),
                          .Velocity = heading * pick(_speed),
                          .Size = pick(_width),
                          .Angle = glm::radians(pick(_angle)),
                          .Spin = glm::radians(pick(_spin)),
                          .FlutterPhase = random.Value() * FullTurn,
                          .Lifetime = pick(_lifetime)});
}

void Particles::Move(float deltaTime) {
    // Exponential, so that two half steps slow a particle exactly as much as one whole step.
    const float slowing = std::exp(-_drag * deltaTime);
    for (Particle& particle : _particles) {
        particle.Age += deltaTime;
        particle.Velocity = (particle.Velocity - Vec2(0, _gravity * deltaTime)) * slowing;
        particle.Position += particle.Velocity * deltaTime;
        particle.Angle += particle.Spin * deltaTime;
    }

    // Whatever reaches its lifetime is removed before `Arrived` is raised, so listeners find the
    // list already settled. The attractor is tested on each turn because a listener may change it.
    const size_t ended = std::erase_if(_particles, [](const Particle& each) { return each.Age >= each.Lifetime; });
    for (size_t i = 0; i < ended && _attractor; ++i)
        Arrived();
}

void Particles::Draw(DrawList& list, float opacity) {
    if (_particles.empty())
        return;

    list.SetTransform(SpaceToPixels());
    const std::optional<Vec2> attractor = AttractorPosition();
    const Light light = Light::Of(GetColor());
    // The halos go on top, all in one run.
    for (const bool isHalo : {false, true}) {
        if (isHalo && light.GlowStrength() <= 0)
            break;
        for (const Particle& particle : _particles) {
            const float share = particle.Age / particle.Lifetime;
            // Zero until `_attractFrom`, which must stay below 1, then rising to 1 at the end of
            // life. With 0.3, a share of 0.65 gives 0.5, and squared below, a quarter of the way
            // to the target. The stored position is left unpulled.
            const float pull = std::max(share - _attractFrom, 0.f) / (1 - _attractFrom);
            const Vec2 center = glm::mix(particle.Position, attractor.value_or(particle.Position), pull * pull);

            Color tint = particle.Tint * light.Hue;
            tint.A *= Sample(_fade, share) * opacity;
            Corners shape = Shape(particle, center);
            if (!isHalo) {
                list.AddQuad(particle.Look->picture, shape, {tint, tint, tint, tint}, _additive);
                continue;
            }
            // Scaled about the drawn centre, so the halo keeps the particle's turn and
            // proportions.
            for (glm::vec2& corner : shape)
                corner = center + (corner - center) * light.GlowReach();
            tint.A *= light.GlowStrength();
            const SpritePtr& glow = *_glowSprite ? *_glowSprite : particle.Look;
            list.AddQuad(glow->picture, shape, {tint, tint, tint, tint}, true);
        }
    }
}

Corners Particles::Shape(const Particle& particle, Vec2 center) const {
    const Vec2 native = particle.Look->Size();
    // Dividing by the native width makes `Size` the width and keeps the proportions: a 100 by 50
    // sprite at size 40 gets half extents of 20 and 10.
    Vec2 half = native / native.x * particle.Size * Sample(_grow, particle.Age / particle.Lifetime) / 2.f;
    // The cosine narrows the width to nothing and on to negative, which mirrors the sprite as if
    // it turned about its upright axis, `_flutter` times a second.
    if (_flutter > 0)
        half.x *= std::cos(particle.FlutterPhase + particle.Age * _flutter * FullTurn);

    const float travel = _faceTravel ? std::atan2(particle.Velocity.y, particle.Velocity.x) : 0;
    const Vec2 along = Heading(particle.Angle + travel);
    const Vec2 right = along * half.x;
    const Vec2 up = Vec2(-along.y, along.x) * half.y;
    return {center - right - up, center - right + up, center + right + up, center + right - up};
}

/// Detached particles stay where they were let go on the screen; the others move with the node.
Mat4 Particles::SpaceToPixels() const {
    return _detached ? glm::scale(Mat4(1), Vec3(PixelsPerUnit())) : LocalToPixels();
}

Vec2 Particles::Origin() const {
    // Pixels divided by the very scale that `SpaceToPixels` applies when detached.
    return _detached ? PixelsOf(GetNode()) / PixelsPerUnit() : Vec2(0);
}

std::optional<Vec2> Particles::AttractorPosition() const {
    if (!_attractor)
        return {};
    const Mat4 space = SpaceToPixels();
    // A node scaled to nothing has no inverse; its particles are then drawn without any pull.
    if (glm::determinant(glm::mat2(space)) == 0)
        return {};
    // Undoes `SpaceToPixels` for a flat point: the shift is taken off first, then the turn and
    // scale are reversed.
    return glm::inverse(glm::mat2(space)) * (PixelsOf(*_attractor) - Vec2(space[3]));
}

} // namespace Engine

// The one particle emitter. An effect is a template of them, nested; `docs/content.md` lists the fields.
#pragma once

#include "engine/particles/effect.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"

#include <optional>
#include <vector>

namespace Engine {

/// Its colour tints every particle, and glows where it passes white (`Light`). Disabling it removes them.
class Particles final : public Effect {
public:
    /// Starts this emitter and those below it from the beginning. Particles in the air fly on.
    void Play();
    /// This emitter and those below it make no more particles; those in the air live out their time.
    void Stop();
    /// Stops, and removes the particles at once.
    void Clear();
    /// Pauses or resumes the stream of this emitter alone.
    void SetEmitting(bool isEmitting) { _emitting = isEmitting; }
    void Emit(int count);

    /// Whether anything is in the air or still to come, here or below.
    bool IsAlive() const;
    int Count() const { return static_cast<int>(_particles.size()); }

    void SetSprite(SpritePtr sprite) { _sprites = {std::move(sprite)}; }
    /// Every particle made from now on starts in this colour, which the emitter's own colour then tints.
    void SetStartColor(Color color) { _colors = {color}; }
    /// Particles end their lives on `target`, each raising `Arrived`.
    void SetAttractor(Handle<Node> target) { _attractor = std::move(target); }
    Helmsa::Event<> Arrived;

    void Draw(DrawList& list, float opacity) override;

private:
    /// The least and the most of a value that each particle picks for itself.
    using Range = Vec2;
    /// Values spread evenly over a particle's life.
    using Curve = std::vector<float>;

    struct Particle {
        SpritePtr Look;
        Color Tint;
        Vec2 Position;
        Vec2 Velocity;
        float Size;
        float Angle;
        float Spin;
        float FlutterPhase;
        float Lifetime;
        float Age = 0;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;

    void Start();
    void RunEmission(float deltaTime);
    void LayTrail();
    void Spawn(Vec2 origin);
    void Move(float deltaTime);
    Corners Shape(const Particle& particle, Vec2 center) const;
    Mat4 SpaceToPixels() const;
    Vec2 Origin() const;
    std::optional<Vec2> AttractorPosition() const;

    // When particles come.
    Param<bool> _autoPlay{this, "autoPlay", true};
    Param<bool> _emitting{this, "emitting", true};
    Param<float> _delay{this, "delay"};
    Param<float> _duration{this, "duration", 1};
    Param<bool> _loop{this, "loop"};
    Param<bool> _prewarm{this, "prewarm"};
    Param<int> _burst{this, "burst"};
    Param<float> _rate{this, "rate"};
    Param<float> _trailSpacing{this, "trailSpacing"};
    Param<bool> _destroyWhenDone{this, "destroyWhenDone"};

    // Where they start and how they move.
    Param<bool> _detached{this, "detached"};
    Param<bool> _fillRect{this, "fillRect"};
    Param<Range> _radius{this, "radius", Range(0)};
    Param<Range> _direction{this, "direction", Range(0, 360)};
    Param<Range> _speed{this, "speed", Range(0)};
    Param<float> _gravity{this, "gravity"};
    Param<float> _drag{this, "drag"};
    Param<float> _attractFrom{this, "attractFrom", 0.3f};

    // How they look.
    Param<std::vector<SpritePtr>> _sprites{this, "sprites"};
    Param<std::vector<Color>> _colors{this, "colors", {Color::White()}};
    Param<bool> _additive{this, "additive"};
    Param<Range> _lifetime{this, "lifetime", Range(1)};
    Param<Range> _width{this, "width", Range(40)};
    Param<Range> _angle{this, "angle", Range(0)};
    Param<Range> _spin{this, "spin", Range(0)};
    Param<float> _flutter{this, "flutter"};
    Param<bool> _faceTravel{this, "faceTravel"};
    Param<Curve> _grow{this, "grow", {1}};
    Param<Curve> _fade{this, "fade", {1, 1, 1, 0}};

    std::vector<Particle> _particles;
    Handle<Node> _attractor;
    /// Seconds into the present round, below zero during the delay; none when not playing.
    std::optional<float> _time;
    bool _isBurstDue = false;
    float _particlesOwed = 0;
    std::optional<Vec2> _trailEnd;
};

} // namespace Engine

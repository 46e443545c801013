// The resource icons that fly from the counter into an item as it is repaired.
#pragma once

#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace Corvantis::Tessary {

/// More would only be a blur, so a higher price takes no longer.
inline constexpr int MaxFlyingResources = 8;

/// The icons start from its own node.
class ProceduralPortalItemController final : public Engine::Component {
public:
    ProceduralPortalItemController(IAudioService& audio, IVibrationService& vibration)
        : _audio(audio), _vibration(vibration) {}

    /// Succeeds when all have arrived. `target` must outlive the flight.
    Helmsa::Promise<> PlayAnimation(int count, Engine::Node* target, Engine::SpritePtr icon);

private:
    Helmsa::Promise<> Fly(Engine::Node* target, Engine::SpritePtr icon);

    IAudioService& _audio;
    IVibrationService& _vibration;

    Engine::Prefab _item{this, "item"};
    Engine::Prefab _hitEffect{this, "hitEffect"};
    Engine::Param<float> _delayBetweenSpawns{this, "delayBetweenSpawns", 0.1f};
    Engine::Param<float> _scatterRadius{this, "scatterRadius"};
    Engine::Param<float> _duration{this, "duration", 1};
    // The curve's two control points: degrees off the straight line, and a share of its length.
    Engine::Param<Engine::Vec2> _pointA{this, "pointA", {45, 0.3f}};
    Engine::Param<Engine::Vec2> _pointB{this, "pointB", {0, 0.3f}};
    Engine::Param<Engine::Ease> _positionCurve{this, "positionCurve"};
    Engine::Param<Engine::Ease> _scaleCurve{this, "scaleCurve"};
};

/// One resource icon on a flight of three legs: a hop aside, an arc through the middle of the way, and the approach,
/// growing and turning half round as it goes. No screen sends one yet; a template that wants this flight places it.
class ProceduralOpenPortalItem final : public Engine::Component {
public:
    ProceduralOpenPortalItem(IAudioService& audio, IVibrationService& vibration)
        : _audio(audio), _vibration(vibration) {}

    /// `target` must outlive the flight.
    void Init(Engine::Node* target, Engine::SpritePtr icon);
    /// Succeeds on arrival, or at once without a target. A second flight drops the first, which never arrives.
    Helmsa::Promise<> PlayAnimation();

private:
    /// Easing the axes differently bends a leg into an arc.
    struct Leg {
        Engine::Param<float> Time;
        Engine::Param<Engine::Ease> XCurve;
        Engine::Param<Engine::Ease> YCurve;
    };

    void AppendLeg(const Engine::Tween& flight, const Leg& leg, Engine::Vec2 to);
    void Arrive();

    IAudioService& _audio;
    IVibrationService& _vibration;

    Engine::Ref<Engine::Image> _icon{this, "icon"};
    Engine::Prefab _hitEffect{this, "hitEffect"};
    Engine::Param<float> _scatterRadius{this, "scatterRadius"};
    Engine::Param<Engine::Vec2> _anticipationOffset{this, "anticipationOffset"};
    Engine::Param<Engine::Vec2> _midpointOffset{this, "midpointOffset"};
    Leg _anticipation{{this, "anticipationTime"}, {this, "anticipationXCurve"}, {this, "anticipationYCurve"}};
    Leg _midpoint{{this, "midpointTime"}, {this, "midpointXCurve"}, {this, "midpointYCurve"}};
    Leg _endpoint{{this, "endpointTime"}, {this, "endpointXCurve"}, {this, "endpointYCurve"}};
    Engine::Param<Engine::Ease> _scaleCurve{this, "scaleCurve"};
    Engine::Param<Engine::Ease> _rotationCurve{this, "rotationCurve"};

    Engine::Handle<Engine::Node> _target;
    Engine::Tween _sequence;
    Helmsa::ControllablePromise<> _arrival;
};

} // namespace Corvantis::Tessary

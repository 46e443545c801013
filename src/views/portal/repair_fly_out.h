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

} // namespace Corvantis::Tessary

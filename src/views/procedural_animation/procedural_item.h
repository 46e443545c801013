// One small thing that flies to a counter. Each kind is a template, which chooses and tunes one of three flights.
#pragma once

#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "core/ui/anchors/views_container.h"
#include "core/ui/styles/style_setter.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Corvantis::Tessary {

/// One reward of a request, ready to fly.
struct AnimationData {
    std::string ItemTemplate;
    Engine::Handle<Engine::Node> SpawnPoint;
    Engine::Handle<BaseViewComponent> Target;
    ContainerType Container{};
    /// Also the style of the item's picture.
    std::string RewardId;
    float RewardAmount = 0;
    /// For the kinds that show an icon in place of a style.
    Engine::SpritePtr Icon;
};

class ProceduralItem final : public Engine::Component {
public:
    enum class Flight { Direct, JumpAndFly, ThreeStage };

    ProceduralItem(IAudioService& audio, IVibrationService& vibration) : _audio(audio), _vibration(vibration) {}

    /// Flies from where the item is. Succeeds on arrival, or at once when the target is gone.
    Helmsa::Promise<> PlayAnimation(const AnimationData& data);

    /// Counts as an arrival, so that the counter still moves, and removes the item.
    void Cancel();

    /// Until the next item of the same reward, and then until the next reward.
    float DelayBetweenSpawns() const { return _delayBetweenSpawns; }
    float DelayAfterSpawn() const { return _delayAfterSpawn; }

private:
    /// A stretch of the way. Easing the axes differently bends it into an arc.
    struct Leg {
        Engine::Param<float> Time;
        Engine::Param<Engine::Ease> XCurve;
        Engine::Param<Engine::Ease> YCurve;
    };

    void ShowPicture(const AnimationData& data);
    Engine::Tween Fly(Engine::Vec2 from, Engine::Vec2 to);
    void AppendLeg(const Engine::Tween& flight, const Leg& leg, Engine::Vec2 to);
    void Arrive();
    void Play(const std::string& sound);

    IAudioService& _audio;
    IVibrationService& _vibration;

    Engine::Ref<Engine::Image> _picture{this, "picture"};
    Engine::Prefab _hitEffect{this, "hitEffect", Engine::Prefab::Optional};
    Engine::Param<std::string> _appearSound{this, "appearSound"};
    /// Sounds the appearance even when the counter has gone and nothing flies.
    Engine::Param<bool> _appearsWithoutTarget{this, "appearsWithoutTarget"};
    Engine::Param<std::string> _hitSound{this, "hitSound"};
    /// The landing sound follows the report of the arrival rather than coming before it.
    Engine::Param<bool> _soundsAfterArrival{this, "soundsAfterArrival"};
    /// The counter reacts before the haptic and the hit effect.
    Engine::Param<bool> _reactsFirst{this, "reactsFirst"};
    Engine::Param<float> _delayBetweenSpawns{this, "delayBetweenSpawns", 0.05f};
    Engine::Param<float> _delayAfterSpawn{this, "delayAfterSpawn", 0.4f};
    Engine::Param<float> _scatterRadius{this, "scatterRadius"};

    Engine::Param<Flight> _flight{this, "flight"};
    Engine::Param<Engine::Vec2> _jumpOffset{this, "jumpOffset"};
    Engine::Param<Engine::Vec2> _midpointOffset{this, "midpointOffset"};
    Leg _jump{{this, "jumpTime"}, {this, "jumpXCurve"}, {this, "jumpYCurve"}};
    Leg _midpoint{{this, "midpointTime"}, {this, "midpointXCurve"}, {this, "midpointYCurve"}};
    Leg _approach{{this, "time"}, {this, "xCurve"}, {this, "yCurve"}};
    Engine::Param<float> _scaleAtStart{this, "scaleAtStart"};
    Engine::Param<Engine::Ease> _scaleCurve{this, "scaleCurve"};
    Engine::Param<Engine::Ease> _rotationCurve{this, "rotationCurve"};

    Engine::Handle<BaseViewComponent> _target;
    Helmsa::ControllablePromise<> _arrival;
};

} // namespace Corvantis::Tessary

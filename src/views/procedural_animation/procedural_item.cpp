// The three flights, and what happens on arrival.
#include "views/procedural_animation/procedural_item.h"

#include "engine/scene/random.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace Corvantis::Tessary {
namespace {

// Flies one item to its target and settles the promise that PlayAnimation returned. The flight is
// a sequence of one to three legs, with the scaling and the turn laid over its whole length, and
// its completion leads to Arrive. Cancel settles the same promise without a flight, so whoever
// waits for the item is released either way.
constexpr Engine::Vec3 ThreeStageTurn{0, 0, 180};

} // namespace

Helmsa::Promise<> ProceduralItem::PlayAnimation(const AnimationData& data) {
    _target = data.Target;
    if (_appearsWithoutTarget)
        Play(_appearSound);
    if (!_target) {
        Cancel();
        return _arrival;
    }

    ShowPicture(data);
    if (!_appearsWithoutTarget)
        Play(_appearSound);

    Engine::Node& node = GetNode();
    // Scattering moves the start to a random point within the radius, so that the items of one
    // stream do not all leave from the same spot.
    const Engine::Vec2 from =
        Engine::Vec2(node.LocalPosition()) + GetWorld().GetRandom().InsideUnitCircle() * *_scatterRadius;
    // The target may be on a canvas with a camera, so only the screen is common ground.
    const Engine::Vec2 to = ScreenToLocal(*node.Parent(), ScreenRect(_target->GetNode()).Center()).value_or(from);
    // The legs are measured from this point, so the node must stand there before Fly builds them.
    // If the target could not be converted, the end equals the start and the item still arrives.
    node.SetLocalPosition({from, 0});
    Fly(from, to).OnComplete([this] { Arrive(); });
    return _arrival;
}

void ProceduralItem::Cancel() {
    GetNode().Destroy();
    // The flight is tied to the enabled state, so this ends it.
    SetEnabled(false);
    // StopAnimation also cancels items that have already arrived, hence the Try.
    _arrival.TrySuccess();
}

void ProceduralItem::ShowPicture(const AnimationData& data) {
    if (data.Icon)
        _picture->SetSprite(data.Icon);
    else if (auto* style = _picture->GetNode().Get<BaseStyle>())
        style->SetStyle(data.RewardId);
}

Engine::Tween ProceduralItem::Fly(Engine::Vec2 from, Engine::Vec2 to) {
    const Engine::Tween flight = Sequence(*this).TiedTo(WhileEnabled());
    // With a start of (0, 0), an end of (100, 200) and a midpoint offset of (10, 0), the middle
    // leg ends at (60, 100).
    if (_flight != Flight::Direct)
        AppendLeg(flight, _jump, from + *_jumpOffset);
    if (_flight == Flight::ThreeStage)
        AppendLeg(flight, _midpoint, (from + to) / 2.0f + *_midpointOffset);
    AppendLeg(flight, _approach, to);

    // Read once all legs are in, so that growth and turn last the whole way: legs of 0.2, 0.3 and
    // 0.5 give 1 second.
    const float seconds = flight.Duration();
    flight.Insert(0, ScaleTo(GetNode(), 1, seconds).From(_scaleAtStart).SetEase(_scaleCurve));
    if (_flight == Flight::ThreeStage)
        flight.Insert(0, LocalRotateTo(GetNode(), ThreeStageTurn, seconds, Engine::Turn::Full).SetEase(_rotationCurve));
    return flight;
}

void ProceduralItem::AppendLeg(const Engine::Tween& flight, const Leg& leg, Engine::Vec2 to) {
    flight.Append(LocalMoveXTo(GetNode(), to.x, leg.Time).SetEase(leg.XCurve));
    flight.Join(LocalMoveYTo(GetNode(), to.y, leg.Time).SetEase(leg.YCurve));
}

void ProceduralItem::Arrive() {
    if (_reactsFirst && _target)
        _target->PlayAnimation();
    _vibration.VibrateEffect();
    // The effect hangs on the parent, since the item itself is switched off below.
    if (_hitEffect)
        _hitEffect.Instantiate(*GetNode().Parent()).SetLocalPosition(GetNode().LocalPosition());
    if (!_reactsFirst && _target)
        _target->PlayAnimation();
    if (!_soundsAfterArrival)
        Play(_hitSound);
    _arrival.TrySuccess();
    if (_soundsAfterArrival)
        Play(_hitSound);
    SetActive(false);
}

void ProceduralItem::Play(const std::string& sound) {
    if (!sound.empty())
        _audio.PlayFX(sound);
}

} // namespace Corvantis::Tessary

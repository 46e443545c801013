// Each icon follows a cubic curve, shrinks into its target and knocks it.
#include "views/portal/repair_fly_out.h"

#include "core/audio/audio_clip_keys.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "helmsa/promise_tool.h"

namespace Corvantis::Tessary {
namespace {

using Engine::Vec2;

constexpr Engine::Vec3 TargetPunch{-0.23f};
constexpr float PunchTime = 0.1f;
constexpr Engine::Vec3 HalfTurn{0, 0, 180};

// Turns the line from `end` to `otherEnd` by the first number in degrees and goes along it by the
// second as a share of its length. With 0 degrees and 0.5 the point lies midway between the ends.
Vec2 ControlPoint(Vec2 end, Vec2 otherEnd, Vec2 degreesAndShare) {
    const Engine::Vec3 turned = Engine::FromEuler({0, 0, degreesAndShare.x}) * Engine::Vec3(otherEnd - end, 0);
    return end + Vec2(turned) * degreesAndShare.y;
}

// A cubic Bezier curve: t = 0 gives the first point and t = 1 the last. At 0.5 the four points
// weigh 1/8, 3/8, 3/8 and 1/8.
Vec2 OnCurve(const std::array<Vec2, 4>& points, float t) {
    const float rest = 1 - t;
    return rest * rest * (rest * points[0] + 3 * t * points[1]) + t * t * (3 * rest * points[2] + t * points[3]);
}

} // namespace

// Completes when the last flight has ended. A count above MaxFlyingResources is cut to it, and
// zero or less launches nothing.
Helmsa::Promise<> ProceduralPortalItemController::PlayAnimation(int count, Engine::Node* target,
                                                                Engine::SpritePtr icon) {
    std::vector<Helmsa::Promise<>> flights;
    for (int index = 0; index < std::min(count, MaxFlyingResources); ++index) {
        // The promise is kept and not awaited, so the next icon sets off while earlier ones are
        // still in the air.
        flights.push_back(Fly(target, icon));
        co_await Delay(_delayBetweenSpawns);
    }
    co_await Helmsa::PromiseTool::AwaitAll(std::move(flights));
}

Helmsa::Promise<> ProceduralPortalItemController::Fly(Engine::Node* target, Engine::SpritePtr icon) {
    auto& picture = _item.Instantiate<Engine::Image>(GetNode());
    picture.SetSprite(std::move(icon));
    Engine::Node& item = picture.GetNode();

    const Vec2 from = GetWorld().GetRandom().InsideUnitCircle() * *_scatterRadius;
    // Brought into this node's space, where the picture moves, since the target may hang elsewhere
    // in the scene. It is measured once, so a target that moves later is not followed.
    const Vec2 to = GetNode().InverseTransformPoint(target->WorldPosition());
    // The second control point is built from the target's end, so _pointB's angle and share are
    // measured from the target back towards the start.
    const std::array curve{from, ControlPoint(from, to, _pointA), ControlPoint(to, from, _pointB), to};
    const auto place = [&item, curve](float t) { item.SetLocalPosition({OnCurve(curve, t), 0}); };
    // Puts the picture at its scattered start before the tween takes its first step.
    place(0);
    // Flight and shrinking run together, then the target is punched. The wait covers the punch
    // too, so the effects below follow it, and the item is destroyed only when no tween needs it.
    co_await Sequence(*this)
        .Append(TweenValue(picture, 0, 1, _duration, place).SetEase(_positionCurve))
        .Join(ScaleTo(item, 0, _duration).SetEase(_scaleCurve))
        .Append(PunchScale(*target, TargetPunch, PunchTime, 1));

    _vibration.VibrateEffect();
    _hitEffect.Instantiate(GetNode()).SetLocalPosition({to, 0});
    _audio.PlayFX(AudioClipKeys::ItemHit);
    item.Destroy();
}

void ProceduralOpenPortalItem::Init(Engine::Node* target, Engine::SpritePtr icon) {
    _icon->SetSprite(std::move(icon));
    _target = target;
}

// The promise returned is completed by Arrive at the end of the flight, or at once when there is
// no target.
Helmsa::Promise<> ProceduralOpenPortalItem::PlayAnimation() {
    _arrival = {};
    // Ends an earlier flight before the node is moved, so that two sequences do not drive it at
    // once.
    _sequence.Kill();
    Engine::Node& node = GetNode();
    const Vec2 scatter = GetWorld().GetRandom().InsideUnitCircle() * *_scatterRadius;
    node.SetLocalPosition(node.LocalPosition() + Engine::Vec3(scatter, 0));
    if (!_target) {
        SetActive(false);
        // Without this, a caller awaiting the promise would wait for a flight that never starts.
        _arrival.Success();
        return _arrival;
    }

    node.SetLocalScale(0);
    const Vec2 from(node.LocalPosition());
    // Measured in the parent's space, the one that local moves use, so the node must have a
    // parent.
    const Vec2 to(node.Parent()->InverseTransformPoint(_target->WorldPosition()));
    _audio.PlayFX(AudioClipKeys::ItemAppear);
    _sequence = Sequence(*this);
    AppendLeg(_sequence, _anticipation, from + *_anticipationOffset);
    // Half the way plus the offset: from (0, 0) to (200, 100) with an offset of (0, 40), this leg
    // ends at (100, 90).
    AppendLeg(_sequence, _midpoint, from + (to - from) * 0.5f + *_midpointOffset);
    AppendLeg(_sequence, _endpoint, to);
    // Read after all three legs are appended, so growth and rotation last the whole flight: legs
    // of 0.2, 0.3 and 0.5 seconds give 1.
    const float seconds = _sequence.Duration();
    _sequence.Insert(0, ScaleTo(node, 1, seconds).SetEase(_scaleCurve));
    _sequence.Insert(0, LocalRotateTo(node, HalfTurn, seconds, Engine::Turn::Full).SetEase(_rotationCurve));
    _sequence.OnComplete([this] { Arrive(); });
    return _arrival;
}

// X and Y are separate tweens with their own curves, joined to run together, which lets a leg
// bend.
void ProceduralOpenPortalItem::AppendLeg(const Engine::Tween& flight, const Leg& leg, Vec2 to) {
    flight.Append(LocalMoveXTo(GetNode(), to.x, leg.Time).SetEase(leg.XCurve));
    flight.Join(LocalMoveYTo(GetNode(), to.y, leg.Time).SetEase(leg.YCurve));
}

void ProceduralOpenPortalItem::Arrive() {
    _vibration.VibrateEffect();
    // The effect goes under the parent, because this node is switched off below and would take a
    // child with it.
    _hitEffect.Instantiate(*GetNode().Parent()).SetLocalPosition(GetNode().LocalPosition());
    _arrival.TrySuccess();
    _audio.PlayFX(AudioClipKeys::ItemHit);
    SetActive(false);
}

} // namespace Corvantis::Tessary

/*
 * An item's way into the stash is a chain of tweens in which the end of one starts the next: jump,
 * fall, dip, and then `Settle`, which sets the exact place, rotation and size. Hops along the
 * slots join the same chain at the dip. `Aim` stores the target in fields that the later stages
 * read when they begin, and so a change of slot reaches a motion under way. The flag
 * `_isResetScale` decides which size the item ends with, and `_isInStash` whether it keeps to its
 * slot.
 */
#include "views/item3d/stash_motion.h"

#include "helmsa/logger.h"
#include "views/game_overlay/stash_view.h"
#include "views/item3d/item_animations.h"

namespace Corvantis::Tessary {

using ItemAnimations::Bouncing;
using ItemAnimations::ChangeStash;
using ItemAnimations::MoveToStash;

StashMotion::StashMotion(Engine::Component& owner, Engine::Node& item, const Engine::ItemPrefab& prefab,
                         Engine::Vec3 fieldScale)
    : _owner(owner), _item(item), _prefab(prefab), _fieldScale(fieldScale),
      _stashScale(prefab.scale * prefab.stashScale) {}

void StashMotion::FlyInto(const Engine::Handle<StashView>& slot, OnFinished onLanded) {
    // An item that was undone in mid-jump may be taken again before that jump has ended. Only that jump gives way.
    if (_jump.IsActive())
        Helmsa::Logger::LogError("Move started while jump is not completed");
    _jump.Kill();
    // Back in the stash, it keeps the stash's size when it lands.
    _isResetScale = false;
    _isInStash = true;
    Aim(slot);

    const float time = MoveToStash.JumpTime;
    const Engine::Vec3 from = _item.WorldPosition();
    const float x = std::lerp(from.x, _targetPosition.x, MoveToStash.JumpXProgress);
    // The fall reads the target only when the jump completes, so an `Aim` during the jump
    // redirects it. The rotation is finished here, since the fall does not turn the item.
    _jump = Sequence(_owner)
                .Append(MoveZTo(_item, from.z + MoveToStash.ZJumpAmount, time).SetEase(MoveToStash.JumpZCurve))
                .Join(MoveYTo(_item, from.y + MoveToStash.YJumpAmount, time).SetEase(MoveToStash.JumpYCurve))
                .Join(MoveXTo(_item, x, time).SetEase(Engine::Ease::Linear))
                .Join(RotateTo(_item, _targetRotation, time))
                .OnComplete([this, onLanded = std::move(onLanded)] { Fall(onLanded); });
}

// In mid-jump the hops start at once, and the fall that follows the jump still ends in the new slot. A landing under
// way ends at once in the new slot.
void StashMotion::Follow(const StashRoute& route) {
    // The route must hold at least one slot; leaving the stash is the task of `ReturnToField`. The
    // aim comes first because both the new fall and the `Settle` that ends a landing take the
    // target from the fields.
    Aim(route.back());
    if (_fall.IsActive())
        return Fall({});
    FinishLanding();

    if (_hops.IsActive())
        _waitingRoutes.push_back(route);
    else
        HopAlong(route);
}

// Hops under way go on and end in a landing, which must not give the item back the stash's size.
void StashMotion::ReturnToField() {
    _isInStash = false;
    // In these three cases a size set now would be lost, since the fall scales the item and the
    // dip ends in `Settle`. The flag leaves the task to that last step.
    const bool isLanding = _jump.IsActive() || _fall.IsActive() || _punch.IsActive();
    _isResetScale = isLanding || _hops.IsActive();
    if (!isLanding)
        _item.SetLocalScale(_fieldScale);
}

void StashMotion::KeepToSlot() {
    // The slot stays stored after a return to the field, so `_isInStash` has to be asked too, or a
    // resize would pull the item back.
    if (!_isInStash || !_targetSlot || Travel().IsActive() || _punch.IsActive())
        return;
    Aim(_targetSlot);
    Settle();
}

Engine::Tween StashMotion::Travel() const {
    for (const Engine::Tween& motion : {_jump, _fall, _hops})
        if (motion.IsActive())
            return motion;
    return {};
}

// A tween is a handle, so killing these copies ends the motions themselves.
void StashMotion::Stop() const {
    for (const Engine::Tween& motion : {_hops, _jump, _fall, _punch})
        motion.Kill();
}

Engine::Vec3 StashMotion::PositionIn(const StashView& slot) const {
    const Engine::Node& pointer = slot.Transform();
    // The item's own offset turns with the slot, while the common one stays along the world's
    // axes.
    return pointer.WorldPosition() + MoveToStash.StashPositionOffset + pointer.WorldRotation() * _prefab.stashPosition;
}

void StashMotion::Aim(const Engine::Handle<StashView>& slot) {
    _targetSlot = slot;
    _targetPosition = PositionIn(*slot);
    _targetRotation = slot->Transform().WorldRotation() * _prefab.stashRotation;
}

void StashMotion::Fall(OnFinished onLanded) {
    // A redirected fall gets just the time that was left, so it still lands at the moment first
    // planned: after 0.1 of 0.25 seconds, 0.15 remain.
    const float time = _fall.IsActive() ? _fall.Duration() - _fall.Elapsed() : MoveToStash.Time;
    const Engine::Tween before = _fall;
    _fall = Sequence(_owner)
                .Append(ScaleTo(_item, _stashScale, time).SetEase(MoveToStash.ScaleCurve))
                .Join(MoveYTo(_item, _targetPosition.y, time).SetEase(MoveToStash.MovingCurve))
                .Join(MoveZTo(_item, _targetPosition.z, time).SetEase(MoveToStash.MovingCurve))
                .Join(MoveXTo(_item, _targetPosition.x, time).SetEase(MoveToStash.XMovingCurve))
                .OnComplete([this, onLanded = std::move(onLanded)] {
                    _targetSlot->PlayBounce();
                    Land();
                    // Called after `Land`, so a callback that sends the item elsewhere finds the
                    // dip already started.
                    if (onLanded)
                        onLanded();
                });
    // Whoever waits for the old fall finds the new one running.
    before.Kill();
}

void StashMotion::Land() {
    _punch = PunchPosition(_item, Bouncing.Punch3D, Bouncing.Time, Bouncing.Vibrato, Bouncing.Elastity)
                 .TiedTo(&_owner)
                 .OnComplete([this] { Settle(); });
}

void StashMotion::Settle() {
    _item.SetWorldPosition(_targetPosition);
    _item.SetWorldRotation(_targetRotation);
    // The flag is spent here, so the field's size is given once and later landings give the
    // stash's.
    _item.SetLocalScale(std::exchange(_isResetScale, false) ? _fieldScale : _stashScale);
}

void StashMotion::HopAlong(const StashRoute& route) {
    if (_hops.IsActive()) {
        Helmsa::Logger::LogError("Can not start changing stash position, while other changing process doesn't end.");
        return;
    }
    // The positions of all the slots are worked out now, not hop by hop; three slots take 0.45
    // seconds. The callbacks copy their handle because the route may be gone by the time they run.
    _hops = Sequence(_owner).OnComplete([this] { OnHopsDone(); });
    for (const Engine::Handle<StashView>& slot : route)
        _hops
            .Append(JumpTo(_item, PositionIn(*slot), ChangeStash.JumpPower, ChangeStash.JumpNum, ChangeStash.Duration,
                           ChangeStash.JumpDirection)
                        .SetEase(ChangeStash.Curve))
            .AppendCallback([slot] { slot->PlayBounce(); });
}

void StashMotion::OnHopsDone() {
    // Emptied first, because `HopAlong` refuses a route while hops are active.
    _hops = {};
    if (_waitingRoutes.empty())
        return Land();
    // Moved out before the pop, which destroys the queue's own element. Routes are taken in the
    // order in which they came, and the dip waits for the last.
    const StashRoute next = std::move(_waitingRoutes.front());
    _waitingRoutes.pop_front();
    HopAlong(next);
}

} // namespace Corvantis::Tessary

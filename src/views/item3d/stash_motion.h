// An item's way into the stash and along it: the jump, the fall, the dip on landing, and the hops from slot to slot.
#pragma once

#include "engine/tween/tweens.h"
#include "views/item3d/item3d_view_model.h"

#include <deque>

namespace Corvantis::Tessary {

class StashMotion {
public:
    /// The tweens end with `owner`, which must outlive this.
    StashMotion(Engine::Component& owner, Engine::Node& item, const Engine::ItemPrefab& prefab,
                Engine::Vec3 fieldScale);

    /// `onLanded` is dropped when the slot changes during the fall.
    void FlyInto(const Engine::Handle<StashView>& slot, OnFinished onLanded);
    /// An item in the air changes course; any other hops, after the hops that it already has to make.
    void Follow(const StashRoute& route);
    /// A flight in progress still ends in the slot, and the item regains its size on the field then.
    void ReturnToField();
    /// An item at rest in a slot that has moved, as the slots do when the window is resized, moves with it.
    void KeepToSlot();

    /// The jump, fall or hop that is running, or an empty tween.
    Engine::Tween Travel() const;
    void FinishLanding() const { _punch.Complete(); }
    void Stop() const;

private:
    Engine::Vec3 PositionIn(const StashView& slot) const;
    void Aim(const Engine::Handle<StashView>& slot);
    void Fall(OnFinished onLanded);
    void Land();
    void Settle();
    void HopAlong(const StashRoute& route);
    void OnHopsDone();

    Engine::Component& _owner;
    Engine::Node& _item;
    Engine::ItemPrefab _prefab;
    Engine::Vec3 _fieldScale;
    Engine::Vec3 _stashScale;

    Engine::Handle<StashView> _targetSlot;
    Engine::Vec3 _targetPosition{0};
    Engine::Quat _targetRotation = Engine::NoRotation;
    std::deque<StashRoute> _waitingRoutes;
    bool _isResetScale = false;
    bool _isInStash = false;

    Engine::Tween _jump;
    Engine::Tween _fall;
    Engine::Tween _punch;
    Engine::Tween _hops;
};

} // namespace Corvantis::Tessary

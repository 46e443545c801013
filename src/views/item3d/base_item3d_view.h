// What every item on the field does: it wears its mesh, lies in the heap, answers the pointer and rides the fan.
#pragma once

#include "engine/physics/rigid_body.h"
#include "kestrow/fitters/scaler.h"
#include "models/game_input/item_click_handler.h"
#include "plinthos/view_behaviour.h"
#include "views/item3d/item3d_view_model.h"
#include "views/item3d/outline.h"

namespace Corvantis::Tessary {

class BaseItem3dView : public Plinthos::ViewBehaviour<Item3dViewModel> {
protected:
    explicit BaseItem3dView(IVibrationService& vibrationService) : _vibrationService(vibrationService) {}

    void OnViewModelSet() override;
    void OnViewModelClear() override;
    void OnUpdate(float deltaTime) override;

    virtual void OnPointerItemClick() = 0;
    virtual void MoveToStash(Engine::Handle<StashView> stashView, OnFinished onFinished) = 0;
    virtual void OnReleased(const ItemRelease& release) = 0;

    /// The node that carries the mesh and the body. The view's own node never moves.
    Engine::Node& ItemObject() const { return _item; }
    Engine::RigidBody& Body() const { return _rigidbody; }
    Outline& Highlight() const { return _outline; }
    Engine::Vec3 FieldScale() const;
    Engine::Vec3 HeldScale() const;
    void Vibrate() const;
    /// The effect belongs to no view, and destroys itself.
    Engine::Node& SpawnEffect(const Engine::Blueprint& effect, Engine::Vec3 position) const;

private:
    void Dress();
    void Subscribe();
    void UpdateWorldPos();
    void OnHoldChanged(bool isHeld);
    void ShowOutline(bool scale);
    void HideOutline(bool scale);
    void ScaleOnField(Engine::Vec3 scale);
    void OnPhysicsEnabledChanged(bool isEnabled);
    void Blow(float deltaTime);

    IVibrationService& _vibrationService;
    Engine::Ref<Engine::Node> _item{this, "item"};
    Engine::Ref<Engine::MeshRenderer> _meshRenderer{this, "item"};
    Engine::Ref<Engine::RigidBody> _rigidbody{this, "item"};
    Engine::Ref<ItemClickHandler> _itemClickHandler{this, "item"};
    Engine::Ref<Outline> _outline{this, "item"};
    Engine::Ref<Shared::Kestrow::Scaler> _scaler{this, "item"};
    Engine::Param<float> _blowForceScale{this, "blowForceScale", 3};

    /// Drawn for each gust of the fan.
    std::optional<float> _randomBlowSpeed;
    /// Kept from one gust to the next.
    bool _blowingUp = false;
};

} // namespace Corvantis::Tessary

#include "views/item3d/base_item3d_view.h"

#include "core/audio/vibration_service.h"
#include "engine/camera/camera.h"
#include "engine/scene/random.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

/// From a prefab's own scale to its scale on the field, and roughly to that in the stash.
constexpr float ItemScale = 4.9f;
constexpr float CollectedItemScale = 3;
constexpr float HoldScaleFactor = 1.1f;

/// A blown item rises until it passes the first height and sinks until it is below the second, over and over.
constexpr float SinkAbove = 10;
constexpr float RiseBelow = 5;

} // namespace

void BaseItem3dView::OnViewModelSet() {
    Dress();
    Subscribe();
    UpdateWorldPos();
    WantUpdate();
}

void BaseItem3dView::OnViewModelClear() {
    WantUpdate(false);
    _itemClickHandler->Data.reset();
}

void BaseItem3dView::OnUpdate(float deltaTime) {
    UpdateWorldPos();
    Blow(deltaTime);
}

void BaseItem3dView::Dress() {
    Item3dViewModel& model = Model();
    _item->SetName(model.PrefabId());
    _item->SetWorldPosition(model.SpawnPosition());
    _item->SetWorldRotation(model.SpawnRotation());
    _item->SetLocalScale(FieldScale());
    model.SetItemGameObject(_item);

    _meshRenderer->SharedMesh = model.Mesh();
    _meshRenderer->ShadowMesh = model.ColliderMesh();
    _meshRenderer->Materials = model.Materials();
    _rigidbody->SetColliderMesh(model.ColliderMesh());
    _outline->Initialize();
    // It scales the item only when an animation switches it on.
    _scaler->ResetScale();
    _scaler->SetEnabled(false);
    _itemClickHandler->Data = {model.ItemId(), model.IsSpecial()};
}

void BaseItem3dView::Subscribe() {
    Item3dViewModel& model = Model();
    SmartBind(_itemClickHandler->OnClicked, &BaseItem3dView::OnPointerItemClick);
    SmartBind(_itemClickHandler->Hold(), &BaseItem3dView::OnHoldChanged, false);
    SmartBind(model.PositionChangedInstantly, [this](Engine::Vec3 position) { _item->SetWorldPosition(position); });
    SmartBind(model.OnTurnFaceUp, [this] {
        // A slot of the stash faces the camera as the field's camera faces the floor.
        if (const Engine::Camera* camera = Engine::Camera::Main(GetWorld()))
            _item->SetWorldRotation(camera->GetNode().WorldRotation() * Model().ItemPrefab().stashRotation);
    });
    SmartBind(model.MoveToStash, &BaseItem3dView::MoveToStash);
    SmartBind(model.StashReleased, &BaseItem3dView::OnReleased);
    SmartBind(model.OnShowOutline, &BaseItem3dView::ShowOutline);
    SmartBind(model.OnHideOutline, &BaseItem3dView::HideOutline);
    SmartBind(model.PhysicsEnabled(), &BaseItem3dView::OnPhysicsEnabledChanged);
    SmartBind(model.RenderLayer(), [this](std::string_view layer) { _item->SetLayer(std::string(layer)); });
    SmartBind(model.RotationFrozen(), [this](bool isFrozen) { _rigidbody->SetRotationFrozen(isFrozen); });
}

Engine::Vec3 BaseItem3dView::FieldScale() const {
    return Model().ItemPrefab().scale * ItemScale;
}

Engine::Vec3 BaseItem3dView::HeldScale() const {
    return FieldScale() * HoldScaleFactor;
}

void BaseItem3dView::Vibrate() const {
    _vibrationService.VibrateEffect();
}

Engine::Node& BaseItem3dView::SpawnEffect(const Engine::Blueprint& effect, Engine::Vec3 position) const {
    Engine::Node& node = GetWorld().Get<Engine::Templates>().Instantiate(effect, GetWorld().Root());
    node.SetWorldPosition(position);
    return node;
}

void BaseItem3dView::UpdateWorldPos() {
    const Engine::Node& item = _item;
    const Engine::Vec3 offCentre = item.LocalRotation() * Model().ItemPrefab().stashPosition;
    Model().SetWorldPosition(item.WorldPosition() - offCentre * (ItemScale / CollectedItemScale));
}

void BaseItem3dView::OnHoldChanged(bool isHeld) {
    if (!isHeld)
        return HideOutline(true);
    Vibrate();
    ShowOutline(true);
}

void BaseItem3dView::ShowOutline(bool scale) {
    _outline->Show();
    if (scale)
        ScaleOnField(HeldScale());
}

void BaseItem3dView::HideOutline(bool scale) {
    if (scale)
        ScaleOnField(FieldScale());
    _outline->Hide();
}

/// The size of a collected item belongs to its motions, even if a hint was still on it.
void BaseItem3dView::ScaleOnField(Engine::Vec3 scale) {
    if (Model().PhysicsEnabled().Value())
        _item->SetLocalScale(scale);
}

void BaseItem3dView::OnPhysicsEnabledChanged(bool isEnabled) {
    _rigidbody->SetColliderEnabled(isEnabled);
    _rigidbody->SetKinematic(!isEnabled);
}

// Each item at a speed of its own between 1 and 10, which is what reorders the heap.
void BaseItem3dView::Blow(float deltaTime) {
    if (!Model().Blowing().Value()) {
        _randomBlowSpeed.reset();
        return;
    }
    if (!_randomBlowSpeed)
        _randomBlowSpeed = std::max(16 * GetWorld().GetRandom().Value() - 6, 1.0f);
    const float height = _item->WorldPosition().y;
    if (height > SinkAbove && _blowingUp)
        _blowingUp = false;
    if (height < RiseBelow && !_blowingUp)
        _blowingUp = true;
    const float speed = *_randomBlowSpeed;
    const float factor = _blowingUp ? speed : speed - 1.5f * speed;
    _rigidbody->AddImpulse(Engine::Vec3{0, 1, 0} * factor * *_blowForceScale * deltaTime);
}

} // namespace Corvantis::Tessary

#include "views/item3d/base_item3d_view.h"

#include "core/audio/vibration_service.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace Corvantis::Tessary {
namespace {

/// From a prefab's own scale to its scale on the field, and roughly to that in the stash.
constexpr float ItemScale = 4.9f;
constexpr float CollectedItemScale = 3;
constexpr float HoldScaleFactor = 1.1f;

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
    if (_fanFlight)
        _fanFlight->Step(Body(), Model().Borders(), _blowForceScale, deltaTime);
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
    SmartBind(model.MoveToStash, &BaseItem3dView::MoveToStash);
    SmartBind(model.StashReleased, &BaseItem3dView::OnReleased);
    SmartBind(model.OnShowOutline, &BaseItem3dView::ShowOutline);
    SmartBind(model.OnHideOutline, &BaseItem3dView::HideOutline);
    SmartBind(model.PhysicsEnabled(), &BaseItem3dView::OnPhysicsEnabledChanged);
    SmartBind(model.RenderLayer(), [this](std::string_view layer) { _item->SetLayer(std::string(layer)); });
    SmartBind(model.RotationFrozen(), [this](bool isFrozen) { _rigidbody->SetRotationFrozen(isFrozen); });
    SmartBind(model.Blowing(), &BaseItem3dView::OnBlowingChanged);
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

void BaseItem3dView::OnBlowingChanged(bool isBlowing) {
    if (isBlowing)
        _fanFlight.emplace(GetWorld().GetRandom());
    else if (const auto flight = std::exchange(_fanFlight, std::nullopt))
        flight->Drop(Body());
}

} // namespace Corvantis::Tessary

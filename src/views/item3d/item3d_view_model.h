// The hinge between the field's rules and the view of one item. It owns no motion and no timing: the view plays
// every event and reports back through the callback that comes with it.
#pragma once

#include "core/ui/steps_synchronization.h"
#include "engine/render3d/material.h"
#include "models/game_field/game_field_model.h"
#include "models/item3d/item3d.h"
#include "plinthos/view_model.h"

namespace Engine {
struct Blueprint;
}

namespace Corvantis::Tessary {

class IAnalyticsService;
class IAudioService;
class IGameFieldService;
class IGameModel;
class GameOverlayViewModel;
class IItemsEffectsManager;
class ILoseItemsAnchor;
class IPlacementService;
class IVibrationService;
class IViewsContainerManager;
class StashView;

/// An item's place in a run of slots that is released together.
enum class ItemSideInStash { Middle, Right, Left };

/// The slots that an item passes, without the one that it leaves.
using StashRoute = std::vector<Engine::Handle<StashView>>;
/// May be empty.
using OnFinished = std::function<void()>;

struct ItemRelease {
    Engine::Handle<StashView> MiddleStash;
    ItemSideInStash Side;
    /// For the view to call when its animation is over.
    std::function<void()> Done;
    StepsSynchronizationToken Token;
};

class Item3dViewModel final : public Plinthos::ViewModel, public IItem3dViewModel {
public:
    Item3dViewModel(std::shared_ptr<Item3dPayload> payload, IPlacementService& placementService,
                    IGameFieldService& gameFieldService, IGameFieldModel& gameFieldModel,
                    IViewsContainerManager& viewsContainerManager, IGameModel& gameModel,
                    IItemsEffectsManager& itemsEffectsManager, IVibrationService& vibrationService,
                    IAudioService& audioService, IAnalyticsService& analyticsService);

    // A collection raises the first two where the item has such a place to go, and then always the third. The view
    // takes the first flight that it is offered.
    Helmsa::Event<Engine::Handle<Engine::Node>, OnFinished> MoveToTimer;
    Helmsa::Event<const ILoseItemsAnchor&, OnFinished> MoveToIcon;
    Helmsa::Event<Engine::Handle<StashView>, OnFinished> MoveToStash;
    /// The stash is full, and the item is given this impulse instead.
    Helmsa::Event<Engine::Vec3> Pushed;
    /// An empty route means that the item has left the stash for the field.
    Helmsa::Event<const StashRoute&> ChangeStash;
    Helmsa::Event<> PlayPoppedVFX;
    Helmsa::Event<Engine::Vec3> PositionChangedInstantly;
    Helmsa::Event<const ItemRelease&> StashReleased;

    // The commands of the item's source, passed on.
    Helmsa::Event<bool> OnShowOutline;
    Helmsa::Event<bool> OnHideOutline;
    Helmsa::Event<> OnLightning;
    Helmsa::Event<> OnTurnFaceUp;
    Helmsa::Event<> OnDestroyByLightning;
    Helmsa::Event<float> OnDestroyInTheEnd;
    Helmsa::Event<Engine::Vec3, Engine::Color, const DiscoBallTimingModel&> OnSetItemSelectedByDiscoBall;
    Helmsa::Event<Engine::Handle<Engine::Node>, const DiscoBallTimingModel&> OnItemFlyToDiscoBall;

    // For the disco ball's own view.
    Helmsa::Event<Engine::Handle<Engine::Node>, Engine::Color> OnActivateDiscoBallLightning;
    Helmsa::Event<> OnDiscoBallReactOnItem;
    Helmsa::Event<> OnReleaseDiscoBallLightnings;
    Helmsa::Event<> OnDestroyDiscoBall;

    const std::string& ItemId() const override { return _payload->Item.Id; }
    std::string PrefabId() const { return _payload->Item.Bundle + "/" + _payload->Item.FbxId; }
    bool IsSpecial() const { return _payload->IsSpecial; }
    const Engine::ItemPrefab& ItemPrefab() const { return *_payload->ItemPrefab; }
    Engine::Vec3 SpawnPosition() const { return _payload->SpawnPosition; }
    Engine::Quat SpawnRotation() const { return _payload->SpawnRotation; }
    std::shared_ptr<const Engine::Mesh> Mesh() const;
    std::shared_ptr<const Engine::Mesh> ColliderMesh() const;
    /// One for each of the item's textures.
    std::vector<Engine::MaterialPtr> Materials() const;
    const Engine::Blueprint& ReleaseEffectPrefab() const;
    /// Null until the item is being destroyed.
    const Engine::Blueprint* DestroyEffectPrefab() const { return _destroyEffectPrefab; }
    /// False while the level's overlay is not open.
    Engine::Handle<Engine::Node> DiscoBallIcon() const;

    Helmsa::IBindable<bool> PhysicsEnabled() const { return _physicsEnabled; }
    Helmsa::IBindable<std::string_view> RenderLayer() const { return _renderLayer; }
    Helmsa::IBindable<bool> RotationFrozen() const { return _rotationFrozen; }
    Helmsa::IBindable<bool> Blowing() const { return _gameFieldModel.ItemsBlowing(); }
    BorderData Borders() const { return _gameFieldModel.Borders(); }

    Engine::Handle<Engine::Node> ItemGameObject() const override { return _itemSource->GameObject; }
    void SetItemGameObject(Engine::Node& item) { _itemSource->GameObject = item; }
    void SetWorldPosition(Engine::Vec3 worldPosition) { _itemSource->WorldPosition.SetValue(worldPosition); }

    void HandleClick(bool isNeedSound);
    void PlaySound(std::string_view clipKey, bool isLoop = false);
    void StopSound(std::string_view clipKey);

    void ActivateDiscoBallChainLightning(Engine::Handle<Engine::Node> targetItem, Engine::Color color) override {
        OnActivateDiscoBallLightning(std::move(targetItem), color);
    }
    void DiscoBallReactOnItem() override { OnDiscoBallReactOnItem(); }
    void ReleaseDiscoBallLightnings() override { OnReleaseDiscoBallLightnings(); }
    void DestroyDiscoBall() override { OnDestroyDiscoBall(); }

private:
    void Initialize() override;
    void OnDestroyInternal() override;

    void Collect(OnFinished onFinishMove);
    void StartFlight(int placeInStash, const OnFinished& onFinishMove);
    void ReportPick() const;
    void OnStashSwapped(int index1, int index2);
    void ReplaceTo(int newIndex);
    void OnStashPopped(int index);
    void OnStashReleased(const StashRelease& release);
    void OnDestructionByLightning();
    void OnDestructionInTheEnd(float delay);

    std::shared_ptr<GameOverlayViewModel> Overlay() const;
    Engine::Handle<StashView> StashViewAt(int index) const;

    std::shared_ptr<Item3dPayload> _payload;
    IPlacementService& _placementService;
    IGameFieldService& _gameFieldService;
    IGameFieldModel& _gameFieldModel;
    IViewsContainerManager& _viewsContainerManager;
    IGameModel& _gameModel;
    IItemsEffectsManager& _itemsEffectsManager;
    IVibrationService& _vibrationService;
    IAudioService& _audioService;
    IAnalyticsService& _analyticsService;

    Helmsa::Mutable<bool> _physicsEnabled{true};
    Helmsa::Mutable<std::string_view> _renderLayer;
    Helmsa::Mutable<bool> _rotationFrozen{false};
    std::shared_ptr<ItemSource> _itemSource;
    /// None on the field. A releasing item keeps its last one, although the rules have already freed the slot.
    std::optional<int> _stashIndex;
    bool _isReleasing = false;
    const Engine::Blueprint* _destroyEffectPrefab = nullptr;
};

} // namespace Corvantis::Tessary

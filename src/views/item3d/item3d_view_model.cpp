/*
 * Stands between one item and the game field: it decides whether a click may collect the item,
 * remembers which stash slot it holds, and tells the view through events how to move or remove it.
 * Initialize subscribes to the field model and to a source made for this item, which
 * OnDestroyInternal gives back. `_stashIndex` is empty while the item lies on the field, and
 * `_isReleasing` is set once a release has claimed it. The stash handlers check these two before
 * they act, because the field's events also reach items that they don't concern.
 */
#include "views/item3d/item3d_view_model.h"

#include "core/analytics/analytics_service.h"
#include "core/analytics/events/level_events.h"
#include "core/audio/audio_service.h"
#include "core/audio/vibration_service.h"
#include "core/ui/anchors/views_container.h"
#include "core/ui/placement_service.h"
#include "core/view_management/view_names.h"
#include "engine/render3d/mesh_renderer.h"
#include "models/game/game_model.h"
#include "models/game_field/game_field_service.h"
#include "models/item3d/items_effects_manager.h"
#include "plinthos/view_manager.h"
#include "views/game_overlay/game_overlay_view_model.h"
#include "views/game_overlay/stash_view.h"
#include "views/lose_items/lose_items_anchor.h"

namespace Corvantis::Tessary {
namespace {

constexpr std::string_view TransparentTexturePrefix = "transparent";
constexpr Engine::Vec3 RefusalPush{0, 10, 0};
constexpr int LastLevelWithReportedPicks = 2;

// Passes one event on as another. `to` is captured by reference, so it has to live as long as the
// scope that holds the subscription.
template <class... Args>
void Forward(Helmsa::Scope scope, Helmsa::Event<Args...>& from, Helmsa::Event<Args...>& to) {
    from.Add(std::move(scope), [&to](const Args&... args) { to(args...); });
}

} // namespace

Item3dViewModel::Item3dViewModel(std::shared_ptr<Item3dPayload> payload, IPlacementService& placementService,
                                 IGameFieldService& gameFieldService, IGameFieldModel& gameFieldModel,
                                 IViewsContainerManager& viewsContainerManager, IGameModel& gameModel,
                                 IItemsEffectsManager& itemsEffectsManager, IVibrationService& vibrationService,
                                 IAudioService& audioService, IAnalyticsService& analyticsService)
    : _payload(std::move(payload)), _placementService(placementService), _gameFieldService(gameFieldService),
      _gameFieldModel(gameFieldModel), _viewsContainerManager(viewsContainerManager), _gameModel(gameModel),
      _itemsEffectsManager(itemsEffectsManager), _vibrationService(vibrationService), _audioService(audioService),
      _analyticsService(analyticsService), _renderLayer(Engine::RenderLayers::Field) {}

void Item3dViewModel::Initialize() {
    _gameFieldModel.StashSwapped.Add(this, &Item3dViewModel::OnStashSwapped);
    _gameFieldModel.StashReleased.Add(this, &Item3dViewModel::OnStashReleased);
    _gameFieldModel.StashPopped.Add(this, &Item3dViewModel::OnStashPopped);

    _itemSource = _gameFieldService.CreateItemSource(ItemId());
    ItemSource& source = *_itemSource;
    source.CollectItem.Add(this, &Item3dViewModel::Collect);
    source.DestroyByLightning.Add(this, &Item3dViewModel::OnDestructionByLightning);
    source.DestroyInTheEnd.Add(this, &Item3dViewModel::OnDestructionInTheEnd);
    Forward(this, source.ShowOutline, OnShowOutline);
    Forward(this, source.HideOutline, OnHideOutline);
    Forward(this, source.SetLightningEffect, OnLightning);
    Forward(this, source.Move, PositionChangedInstantly);
    Forward(this, source.TurnFaceUp, OnTurnFaceUp);
    Forward(this, source.SetItemSelectedByDiscoBall, OnSetItemSelectedByDiscoBall);
    Forward(this, source.FlyToDiscoBall, OnItemFlyToDiscoBall);
    // Copied into a property of its own, because Collect clears the freeze too.
    source.RotationFrozen.Bind(this, [this](bool isFrozen) { _rotationFrozen.SetValue(isFrozen); });
}

void Item3dViewModel::OnDestroyInternal() {
    _itemSource->IsActive = false;
    _gameFieldService.RemoveItemSource(*_itemSource);
}

std::shared_ptr<const Engine::Mesh> Item3dViewModel::Mesh() const {
    return _gameModel.GetMesh(ItemId());
}

std::shared_ptr<const Engine::Mesh> Item3dViewModel::ColliderMesh() const {
    return _gameModel.GetColliderMesh(ItemId());
}

std::vector<Engine::MaterialPtr> Item3dViewModel::Materials() const {
    std::vector<Engine::MaterialPtr> materials;
    // One material for each texture, in the same order. An id such as "transparent_1" gets the
    // transparent material, any other the common one.
    for (const std::string& textureId : _payload->Item.TextureIds)
        materials.push_back(textureId.starts_with(TransparentTexturePrefix) ? _gameModel.TransparentItemsMaterial()
                                                                            : _gameModel.ItemsMaterial());
    return materials;
}

const Engine::Blueprint& Item3dViewModel::ReleaseEffectPrefab() const {
    return _itemsEffectsManager.GetReleaseEffect(ItemId());
}

// Null while the overlay is closed, whereas StashViewAt throws in that case.
Engine::Handle<Engine::Node> Item3dViewModel::DiscoBallIcon() const {
    const auto overlay = Overlay();
    return overlay ? &overlay->GetDiscoBallIconTransform() : nullptr;
}

void Item3dViewModel::PlaySound(std::string_view clipKey, bool isLoop) {
    _audioService.PlayFX(clipKey, isLoop);
}

void Item3dViewModel::StopSound(std::string_view clipKey) {
    _audioService.StopFX(clipKey);
}

void Item3dViewModel::HandleClick(bool isNeedSound) {
    if (!_gameFieldModel.IsPlaying().Value() || !_itemSource->IsCollectable || !_itemSource->IsLive() ||
        ViewManager().GetView(LayerNames::PopupLayer))
        return;

    // Vibration and sound come before the field service is asked, so a pick that it refuses is
    // felt and heard as well.
    _vibrationService.VibrateButton();
    if (!isNeedSound)
        return Collect({});
    PlaySound(AudioClipKeys::Collect);
    // Captures the audio service and not `this`, so the callback doesn't depend on the view model
    // when the flight ends.
    Collect([&audio = _audioService] { audio.PlayFX(AudioClipKeys::CollectEnd); });
}

void Item3dViewModel::Collect(OnFinished onFinishMove) {
    // Checked here as well, because the source's CollectItem event arrives without passing through
    // HandleClick.
    if (!_gameFieldModel.IsPlaying().Value())
        return;
    const std::optional<int> placeInStash = _gameFieldService.TryCollectItem(ItemId());
    // Without a place the item stays on the field with its state untouched, and only gets a push
    // upwards.
    if (!placeInStash)
        return Pushed(RefusalPush);

    // Physics goes off before the flight starts, so that the two don't both move the item.
    _physicsEnabled.SetValue(false);
    _rotationFrozen.SetValue(false);
    StartFlight(*placeInStash, onFinishMove);
    _renderLayer.SetValue(Engine::RenderLayers::Collected);
    // OnStashReleased passes over an item without an index, so this must be stored before
    // TryReleaseItems can start a release.
    _stashIndex = placeInStash;
    _itemSource->IsActive = false;
    _itemSource->OnCollected();
    _gameFieldService.TryReleaseItems();
    ReportPick();
}

// Clocks go to the timer, and special items other than lightning to the lose-items panel.
// MoveToStash is raised in every case: the view ignores it during a special flight, and it is the
// fallback when the timer or panel isn't there.
void Item3dViewModel::StartFlight(int placeInStash, const OnFinished& onFinishMove) {
    if (IsClock(ItemId())) {
        if (const auto* timer = _viewsContainerManager.GetView(ContainerType::Timer))
            MoveToTimer(timer->GetNode(), onFinishMove);
    } else if (IsSpecial() && !IsLightning(ItemId())) {
        if (const auto* panel = _viewsContainerManager.GetView<ILoseItemsAnchor>(ContainerType::LoseItems))
            MoveToIcon(*panel, onFinishMove);
    }
    MoveToStash(StashViewAt(placeInStash), onFinishMove);
}

void Item3dViewModel::ReportPick() const {
    const std::optional<int> level = _gameFieldModel.CurrentLevel().Value();
    // Levels up to and including 2 are reported; with no current level nothing is.
    if (level && *level <= LastLevelWithReportedPicks)
        _analyticsService.FireEvent(Events::ItemPicked(ItemId(), *level));
}

void Item3dViewModel::OnStashSwapped(int index1, int index2) {
    // An empty `_stashIndex` equals no number, so items on the field drop out. The second test
    // must stay an `else`, or an item just moved to `index2` would be sent straight back.
    if (_stashIndex == index1)
        ReplaceTo(index2);
    else if (_stashIndex == index2)
        ReplaceTo(index1);
}

void Item3dViewModel::ReplaceTo(int newIndex) {
    StashRoute route;
    // Lists each slot on the way, without the one it starts from: from 1 to 4 gives 2, 3, 4, and
    // from 4 to 2 gives 3, 2. During a release the loop doesn't run and only the index changes.
    for (int index = *_stashIndex; !_isReleasing && index != newIndex;) {
        index += index < newIndex ? 1 : -1;
        route.push_back(StashViewAt(index));
    }
    // An empty route would tell the view to return the item to the field.
    if (!route.empty())
        ChangeStash(route);
    _stashIndex = newIndex;
}

void Item3dViewModel::OnStashPopped(int index) {
    if (_stashIndex != index || _isReleasing)
        return;
    // Undoes what Collect did, so that the item can be picked again: physics, layer, slot and the
    // source's active flag.
    _physicsEnabled.SetValue(true);
    _renderLayer.SetValue(Engine::RenderLayers::Field);
    ChangeStash({});
    _stashIndex.reset();
    _itemSource->IsActive = true;
    // Raised before the item gets its new place, since the view takes the x of the effect from
    // where the item is at that moment.
    PlayPoppedVFX();
    PositionChangedInstantly(_placementService.GetPositionForStashPoppedObj(index));
}

void Item3dViewModel::OnStashReleased(const StashRelease& release) {
    if (_isReleasing || !_stashIndex)
        return;
    // With a start index of 2 and a range of 3 the run covers slots 2 to 4: slot 4 gives place 2
    // and takes part, slot 5 gives 3 and is passed over.
    const int placeInRun = *_stashIndex - release.StartIndex;
    if (placeInRun < 0 || placeInRun >= release.Range)
        return;

    // Set before the view is told, so that a later swap, pop or release no longer moves this item.
    _isReleasing = true;
    // A range of 3 gives 1, so place 0 is left, 1 is the middle and 2 is right.
    const int middle = release.Range / 2;
    using enum ItemSideInStash;
    // The view calls this when its animation is over. The rules' callback is copied, because
    // `release` is only a reference for the length of this call. The payload's callback is
    // optional and goes first.
    const auto done = [this, tellRules = release.Callback] {
        if (_payload->ReleaseCallback)
            _payload->ReleaseCallback(*this);
        tellRules();
    };
    StashReleased({.MiddleStash = StashViewAt(release.StartIndex + middle),
                   .Side = placeInRun == middle  ? Middle
                           : placeInRun < middle ? Left
                                                 : Right,
                   .Done = done,
                   .Token = release.Barrier->GetToken(placeInRun)});
}

void Item3dViewModel::OnDestructionByLightning() {
    // Set before the event is raised, because the view dereferences the prefab in its handler.
    _destroyEffectPrefab = &_itemsEffectsManager.GetDestroyEffect();
    _audioService.PlayFX(AudioClipKeys::LightningBoltDestroy, false, true);
    _vibrationService.VibrateEffect();
    OnDestroyByLightning();
}

void Item3dViewModel::OnDestructionInTheEnd(float delay) {
    // Here the release effect that belongs to no particular item serves as the destroy effect.
    _destroyEffectPrefab = &_itemsEffectsManager.GetReleaseEffect();
    OnDestroyInTheEnd(delay);
}

std::shared_ptr<GameOverlayViewModel> Item3dViewModel::Overlay() const {
    // Null both when the screen layer has no view and when its view is of another kind.
    return std::dynamic_pointer_cast<GameOverlayViewModel>(ViewManager().GetView(LayerNames::ScreenLayer));
}

/// The overlay opens after a level's items are made, but before any of them can be collected.
Engine::Handle<StashView> Item3dViewModel::StashViewAt(int index) const {
    const auto overlay = Overlay();
    if (!overlay)
        throw std::logic_error("An item needs a stash slot while the level's overlay is closed.");
    return overlay->GetStashObjects().at(index);
}

} // namespace Corvantis::Tessary

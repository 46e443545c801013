/*
 * Polls the pointer once a frame and keeps at most one item held. While play is on, a press that
 * began off the UI looks for a handler, first straight under the pointer and then within a radius
 * around it; moving on shifts the hold, and lifting the pointer releases the item. The polling
 * depends on a remote config flag read in Initialize, so that has to run first.
 */
#include "models/game_input/game_input.h"

#include "core/camera/camera_service.h"
#include "core/config/remote_config.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"
#include "models/game_field/game_field_model.h"
#include "models/game_input/item_input_processor.h"
#include "plinthos/installer.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

/// How far from the pointer, in world units, an item that fits the stash is still taken; and any other item.
constexpr float CastRadius = 2.3f;
constexpr float InnerRadius = 1.7f;
constexpr std::size_t HitsAmountToCount = 50;

// Null when the body's node carries no click handler, so callers must check.
ItemClickHandler* HandlerOf(const Engine::Hit& hit) {
    return hit.Body->GetNode().Get<ItemClickHandler>();
}

class GameInputService final : public IGameInputService, public Helmsa::Owner {
public:
    GameInputService(IRemoteConfigModel& remoteConfigModel, IGameFieldModel& gameFieldModel, ICameraModel& cameraModel,
                     Engine::World& world)
        : _remoteConfigModel(remoteConfigModel), _gameFieldModel(gameFieldModel), _cameraModel(cameraModel),
          _world(world), _input(world.Get<Engine::Input>()), _physics(world.Get<Engine::Physics>()) {
        world.GetScheduler().FrameBegan.Add(this, &GameInputService::ProcessFieldInput);
    }

    void Initialize() override {
        const RemoteConfigPtr config = _remoteConfigModel.RemoteConfig().Value();
        // A missing config counts as off, and then the polling does nothing.
        _isBetterInputActive = config && config->IsBetterInputActive;
    }

    bool IsBetterInputActive() const override { return _isBetterInputActive; }
    bool AreItemsInteractable() const override { return _areItemsInteractable; }
    void SetAreItemsInteractable(bool areInteractable) override { _areItemsInteractable = areInteractable; }
    bool HasActivePointer() const override { return _input.IsPointerHeld(); }
    bool IsPointerJustPressedDown() const override { return _input.PointerWentDown(); }
    bool IsPointerOverUI() const override { return _world.Get<Engine::PointerRouter>().IsPointerOverUi(); }

    ItemClickHandler* GetStraightTouchedHandler() const override {
        const auto camera = _cameraModel.Camera().Value();
        if (!camera)
            return nullptr;
        const auto hit = _physics.Raycast(camera->ScreenPointToRay(_input.PointerPosition()));
        return hit ? HandlerOf(*hit) : nullptr;
    }

private:
    void ProcessFieldInput() {
        if (!_isBetterInputActive || !_gameFieldModel.IsPlaying().Value())
            return;
        const bool isOverUi = IsPointerOverUI();
        // Where a press began is fixed until the next one, so a drag from the UI onto the field
        // does not pick up items.
        if (IsPointerJustPressedDown())
            _isPointerStartedOverUI = isOverUi;

        // Over the UI the held item only loses its hold. Release is left to the last branch, which
        // empties the handle first so that the next frame does not release the item again.
        if (isOverUi || _isPointerStartedOverUI)
            Hold(nullptr);
        else if (HasActivePointer() && _areItemsInteractable)
            Hold(FindTouchedHandler());
        else if (const auto held = std::exchange(_held, nullptr))
            held->Release();
    }

    void Hold(ItemClickHandler* handler) {
        // The pointer can stay on one item for many frames; returning here keeps SetHold to actual
        // changes. Below, the old item is let go before the new one is held.
        if (handler == _held.Get())
            return;
        if (_held)
            _held->SetHold(false);
        _held = handler;
        if (_held)
            _held->SetHold(true);
    }

    ItemClickHandler* FindTouchedHandler() const {
        // An exact hit wins. The wider search runs only when the ray finds no handler, and both
        // need a camera.
        if (ItemClickHandler* straight = GetStraightTouchedHandler())
            return straight;
        const auto camera = _cameraModel.Camera().Value();
        if (!camera)
            return nullptr;
        return ChooseTouchedHandler(_input.PointerPosition(), AreaTouched(*camera), _gameFieldModel.ItemsInStash());
    }

    std::vector<ItemInputPayload> AreaTouched(const Engine::Camera& camera) const {
        const Engine::Ray ray = camera.ScreenPointToRay(_input.PointerPosition());
        std::vector<Engine::Hit> hits = _physics.SphereCast(ray, CastRadius, HitsAmountToCount);
        // Payloads leave in order of distance from the camera, nearest first.
        std::ranges::stable_sort(hits, {}, [eye = camera.GetNode().WorldPosition()](const Engine::Hit& hit) {
            return glm::distance(hit.Point, eye);
        });

        std::vector<ItemInputPayload> payloads;
        // Hits without a handler drop out. A point 1.5 from the ray is marked as within the inner
        // radius; one at 2 is kept but not marked.
        for (const Engine::Hit& hit : hits)
            if (ItemClickHandler* handler = HandlerOf(hit))
                payloads.push_back(
                    {handler, camera.WorldToScreenPoint(hit.Point), DistanceToRay(hit.Point, ray) <= InnerRadius});
        return payloads;
    }

    IRemoteConfigModel& _remoteConfigModel;
    IGameFieldModel& _gameFieldModel;
    ICameraModel& _cameraModel;
    Engine::World& _world;
    Engine::Input& _input;
    Engine::Physics& _physics;

    bool _isBetterInputActive = false;
    // True from the start; the disco ball turns it off and on again through
    // SetAreItemsInteractable.
    bool _areItemsInteractable = true;
    bool _isPointerStartedOverUI = false;
    Engine::Handle<ItemClickHandler> _held;
};

} // namespace

void InstallGameInput(Plinthos::Installer& installer) {
    installer.FastBind<GameInputService, IGameInputService>().ForViews<IGameInputService>();
    installer.InstallComponent<ItemClickHandler>();
}

} // namespace Corvantis::Tessary

// What ties the UI to the camera: the screens' canvas, the picture quality, and the stash's place in the world.
#include "core/camera/camera_service.h"
#include "core/ui/graphics_controller.h"
#include "core/ui/placement_service.h"
#include "core/view_management/view_names.h"
#include "engine/ui/canvas.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "platform/device.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

/// Keeps the screens in front of whichever camera is active.
class UiService final : public Plinthos::IInitializable, public Helmsa::Owner {
public:
    UiService(World& world, ICameraModel& cameraModel) : _world(world), _cameraModel(cameraModel) {}

    void Initialize() override {
        const Handle<Canvas> canvas = _world.Root().Find(LayerNames::ScreenLayer)->Get<Canvas>();
        _cameraModel.Camera().Bind(this, [canvas](const Handle<Camera>& camera) { canvas->SetCamera(camera.Get()); });
    }

private:
    World& _world;
    ICameraModel& _cameraModel;
};

class GraphicsController final : public IGraphicsController {
public:
    explicit GraphicsController(Device& device)
        : _antialiasing(device.PlatformName() == "ios" ? AntialiasingMode::FastApproximate : AntialiasingMode::None) {}

    Helmsa::IBindable<AntialiasingMode> Antialiasing() const override { return _antialiasing; }

private:
    Helmsa::Mutable<AntialiasingMode> _antialiasing;
};

class PlacementService final : public IPlacementService {
public:
    PlacementService(World& world, ICameraModel& cameraModel) : _world(world), _cameraModel(cameraModel) {}

    Vec3 GetPositionForStashPoppedObj(int index) override {
        const Handle<Camera> camera = _cameraModel.Camera().Value();
        if (!camera) {
            Helmsa::Logger::LogError("Can not obtain camera to calculate stash popped position!");
            return Vec3{0};
        }
        const auto slot = float(index);
        const float across = (slot + 0.5f) * StashCellRelSizeX + (slot + 1) * StashSpaceRelSizeX + StashBorderRelSizeX;
        return camera->ViewportToWorldPoint({StashRect(*camera).PointAt({across, 0.5f}), StashPopDistance});
    }

private:
    static constexpr const char* StashTag = "StashRect";
    static constexpr float StashPopDistance = 100;
    // As fractions of its width, the bar is a border and then a gap and a cell for each slot.
    static constexpr float StashBorderRelSizeX = 0.0067437380f;
    static constexpr float StashSpaceRelSizeX = 0.010597303f;
    static constexpr float StashCellRelSizeX = 0.12813102f;

    /// In the viewport; empty when there is no stash.
    Rect StashRect(const Camera& camera) {
        if (!_stashRect)
            _stashRect = _world.FindByTag(StashTag);
        if (!_stashRect)
            return {};
        const auto corners = _stashRect->WorldCorners();
        return {camera.WorldToViewportPoint(corners[0]), camera.WorldToViewportPoint(corners[2])};
    }

    World& _world;
    ICameraModel& _cameraModel;
    Handle<Node> _stashRect;
};

} // namespace

void InstallUiService(Plinthos::Installer& installer) {
    installer.FastBind<UiService>();
    installer.FastBind<GraphicsController, IGraphicsController>();
    installer.FastBind<PlacementService, IPlacementService>().ForViews<IPlacementService>();
}

} // namespace Corvantis::Tessary

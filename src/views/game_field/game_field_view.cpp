// The field: its camera, its backdrop, and the floor and walls that hold the heap where the screen shows it.
#include "core/camera/camera_service.h"
#include "core/ui/graphics_controller.h"
#include "core/view_management/view_names.h"
#include "engine/physics/barrier.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "models/ads/ads.h"
#include "models/backgrounds/game_backgrounds.h"
#include "models/game/game_model.h"
#include "models/game_field/game_field_model.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Fractions of the screen that the heap leaves free.
constexpr float WidthPaddingMin = 0.02f;
constexpr float WidthPaddingMax = 0.05f;
constexpr float TopPadding = 0.21f;
constexpr float BottomPadding = 0.24f;

/// The origin, for a ray that never meets the floor.
Engine::Vec3 FloorIntersection(const Engine::Ray& ray) {
    // The floor is the plane y = 0. A ray from height 10 with a direction y of -0.5 meets it at
    // distance 20. A level ray is given 0 to avoid dividing by zero, and one that points away from
    // the floor gets a negative distance; both end at the origin.
    const float distance = ray.Direction.y == 0 ? 0 : -ray.Origin.y / ray.Direction.y;
    return distance > 0 ? ray.PointAt(distance) : Engine::Vec3{0};
}

// Turns fractions of the screen into positions on the floor and stores them in the field's model.
// The view binds to the same borders through the getters below, so it moves its walls without
// calculating anything itself.
class GameFieldViewModel final : public Plinthos::ViewModel {
public:
    GameFieldViewModel(IGameModel& gameModel, ICameraModel& cameraModel, IGraphicsController& graphicsController,
                       IGameFieldMutableModel& gameFieldModel, IGameBackgroundService& gameBackgroundService)
        : _gameModel(gameModel), _cameraModel(cameraModel), _graphicsController(graphicsController),
          _gameFieldModel(gameFieldModel), _gameBackgroundService(gameBackgroundService) {}

    auto AntiAliasingMode() const { return _graphicsController.Antialiasing(); }
    auto BottomBorder() const { return _gameFieldModel.BottomBorder(); }
    auto TopBorder() const { return _gameFieldModel.TopBorder(); }
    auto RightBorder() const { return _gameFieldModel.RightBorder(); }
    auto LeftBorder() const { return _gameFieldModel.LeftBorder(); }
    auto SelectedBackgroundItem() const { return _gameBackgroundService.SelectedBackgroundItem(); }

    void UpdateBorders() {
        const auto camera = _cameraModel.Camera().Value();
        // Without a camera there are no rays to cast, so the borders keep their last values.
        if (!camera)
            return;
        const Engine::Vec2 screen = camera->GetWorld().ScreenSize();
        const auto floorAt = [&](float x, float y) {
            return FloorIntersection(camera->ScreenPointToRay(screen * Engine::Vec2{x, y}));
        };
        // The banner's share of the screen is added to the padding: a share of 0.08 would raise
        // the lower edge from 0.24 to 0.32.
        const float bottom =
            BottomPadding + (_gameModel.BannerAvailable().Value() ? AdConstants::AdBannerRelativeHeight(screen.y) : 0);
        // What a screen is wider than half its height goes to the sides, up to a point.
        const float side = std::clamp((screen.x - 0.5f * screen.y) * 0.5f / screen.x, WidthPaddingMin, WidthPaddingMax);
        // Each wall is measured at the middle of its screen edge, and only the coordinate it moves
        // along is kept. A 1000 by 1900 screen has a side of 0.025, so its walls are measured at
        // 0.025 and 0.975 of the width; 1080 by 1920 gives 0.056, held at 0.05, and 1080 by 2400
        // falls below zero and gets 0.02.
        _gameFieldModel.SetBorder({.BottomBorder = floorAt(0.5f, bottom).z,
                                   .TopBorder = floorAt(0.5f, 1 - TopPadding).z,
                                   .RightBorder = floorAt(1 - side, 0.5f).x,
                                   .LeftBorder = floorAt(side, 0.5f).x});
    }

private:
    // The borders depend on both the camera and the banner, so a change in either recalculates all
    // four.
    void Initialize() override {
        _cameraModel.Camera().Bind(this, &GameFieldViewModel::UpdateBorders, false);
        _gameModel.BannerAvailable().Bind(this, &GameFieldViewModel::UpdateBorders);
    }

    IGameModel& _gameModel;
    ICameraModel& _cameraModel;
    IGraphicsController& _graphicsController;
    IGameFieldMutableModel& _gameFieldModel;
    IGameBackgroundService& _gameBackgroundService;
};

class GameFieldView final : public Plinthos::ViewBehaviour<GameFieldViewModel> {
public:
    explicit GameFieldView(ICameraService& cameraService) : _cameraService(cameraService) {}

private:
    void OnViewModelSet() override {
        // A window resized during the level moves the walls to where the floor's edges now show, as a new level would.
        GetWorld().ScreenChanged.Add(Bound(), [this] { Model().UpdateBorders(); });
        // The service gets a pointer to a camera that belongs to this view, and OnViewModelClear
        // takes it back.
        _cameraService.SetActiveCamera(_camera.Get());
        SmartBind(Model().AntiAliasingMode(),
                  [this](Engine::AntialiasingMode mode) { _camera->SetAntialiasing(mode); });
        SmartBind(Model().BottomBorder(), &GameFieldView::OnBottomBorderChanged);
        // The top and bottom walls move along z and the side walls along x, with the other
        // coordinates left at zero.
        SmartBind(Model().TopBorder(), [this](float z) { _topBorder->MoveTo({0, 0, z}); });
        SmartBind(Model().RightBorder(), [this](float x) { _rightBorder->MoveTo({x, 0, 0}); });
        SmartBind(Model().LeftBorder(), [this](float x) { _leftBorder->MoveTo({x, 0, 0}); });
        SmartBind(Model().SelectedBackgroundItem(), &GameFieldView::OnSelectedBackgroundsChanged);
    }

    void OnViewModelClear() override { _cameraService.SetActiveCamera(nullptr); }

    /// The lower surface is the wall as the player sees it, so it moves with it.
    void OnBottomBorderChanged(float z) {
        _bottomBorder->MoveTo({0, 0, z});
        // Goes the opposite way to UpdateBorders, from the floor back to a fraction of the
        // screen's height. For a camera centered on x = 0, a wall measured at 0.24 comes back as
        // about 0.24.
        const float height = _camera->WorldToViewportPoint({0, 0, z}).y;
        // Both anchors share that height and run from 0 to 1 across, so the image spans the full
        // width and its position follows the wall.
        _lowerSurface->GetNode().SetAnchors({0, height}, {1, height});
    }

    void OnSelectedBackgroundsChanged(const GameBackgroundItem* background) {
        // With no background selected the sprites already shown stay in place.
        if (!background)
            return;
        _surface->SetSprite(background->FieldBackground.Value());
        _lowerSurface->SetSprite(background->FieldLowerBackground.Value());
    }

    ICameraService& _cameraService;
    Engine::Ref<Engine::Camera> _camera{this, "camera"};
    Engine::Ref<Engine::Image> _surface{this, "surface"};
    Engine::Ref<Engine::Image> _lowerSurface{this, "lowerSurface"};
    Engine::Ref<Engine::Barrier> _bottomBorder{this, "bottomBorder"};
    Engine::Ref<Engine::Barrier> _topBorder{this, "topBorder"};
    Engine::Ref<Engine::Barrier> _rightBorder{this, "rightBorder"};
    Engine::Ref<Engine::Barrier> _leftBorder{this, "leftBorder"};
};

} // namespace

void InstallGameField(Plinthos::Installer& installer) {
    // The view model above writes the borders, so it asks for the mutable interface and needs this
    // access.
    installer.ProvideAccessForViewModelLayer<IGameFieldMutableModel>();
    // The view's four walls are barriers, found by name as components of its scene.
    installer.InstallComponent<Engine::Barrier>();
    installer.InstallView<GameFieldView>(ViewNames::GameField);
}

} // namespace Corvantis::Tessary

/*
 * Holds the one active camera as an observable handle and converts points through it. A screen
 * without its own camera asks for a temporary one, which becomes active; handing over another
 * camera destroys that one first. Conversions read the handle anew on each call, so they follow
 * every switch and throw in the gaps between cameras.
 */
#include "core/camera/camera_service.h"

#include "engine/scene/world.h"
#include "helmsa/mutable.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using CameraHandle = Engine::Handle<Engine::Camera>;

/// It keeps the field camera's size and looks along +z, so that world distances on every screen mean the same.
constexpr Engine::Vec3 TemporaryCameraPosition{0, 0, -110};

class CameraService final : public ICameraModel, public ICameraTransformPoints, public ICameraService {
public:
    explicit CameraService(Engine::World& world) : _world(world) {}

    Helmsa::IBindable<CameraHandle> Camera() const override { return _activeCamera; }

    Engine::Vec2 ConvertWorldToViewportPoint(Engine::Vec3 point) const override {
        return Active().WorldToViewportPoint(point);
    }

    Engine::Vec2 ConvertScreenToViewportPoint(Engine::Vec2 point) const override {
        return Active().ScreenToViewportPoint(point);
    }

    Engine::Vec2 ConvertViewportToScreenPoint(Engine::Vec2 point) const override {
        return Active().ViewportToScreenPoint(point);
    }

    void CreateTemporalCameraIfNeeded() override {
        // A handle turns false once its camera is destroyed, so a field camera that went away with
        // its scene counts as none and a temporary one is made.
        if (_activeCamera.Value() || _temporalCamera)
            return;
        Engine::Node& node = _world.Root().AddChild("TemporaryCamera");
        node.SetTag("MainCamera");
        node.SetWorldPosition(TemporaryCameraPosition);
        _temporalCamera = node.Add<Engine::Camera>();
        // Published last, when the node already has its tag and position.
        _activeCamera.SetValue(_temporalCamera);
    }

    void SetActiveCamera(Engine::Camera* camera) override {
        // Destroying the node also turns `_temporalCamera` false, so the next call does not
        // destroy it again. The new camera must not be the temporary one, whose node is gone
        // before the pointer is stored.
        if (_temporalCamera)
            _temporalCamera->GetNode().DestroyNow();
        _activeCamera.SetValue(camera);
    }

private:
    const Engine::Camera& Active() const {
        if (!_activeCamera.Value())
            throw std::logic_error("There is no active camera.");
        return *_activeCamera.Value();
    }

    Engine::World& _world;
    Helmsa::Mutable<CameraHandle> _activeCamera;
    CameraHandle _temporalCamera;
};

} // namespace

void InstallCamera(Plinthos::Installer& installer) {
    installer.FastBind<CameraService, ICameraModel, ICameraTransformPoints, ICameraService>()
        .ForViews<ICameraModel, ICameraTransformPoints, ICameraService>();
    installer.InstallComponent<Engine::Camera>();
}

} // namespace Corvantis::Tessary

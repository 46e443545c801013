// Which camera is active. The field brings its own; every other screen is seen through a plain temporary one.
#pragma once

#include "engine/camera/camera.h"
#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class ICameraModel {
public:
    virtual ~ICameraModel() = default;

    /// The handle is false when there is no camera, or when it has been destroyed.
    virtual Helmsa::IBindable<Engine::Handle<Engine::Camera>> Camera() const = 0;
};

/// Conversions through the active camera. They throw when there is none.
class ICameraTransformPoints {
public:
    virtual ~ICameraTransformPoints() = default;

    virtual Engine::Vec2 ConvertWorldToViewportPoint(Engine::Vec3 point) const = 0;
    virtual Engine::Vec2 ConvertScreenToViewportPoint(Engine::Vec2 point) const = 0;
    virtual Engine::Vec2 ConvertViewportToScreenPoint(Engine::Vec2 point) const = 0;
};

class ICameraService {
public:
    virtual ~ICameraService() = default;

    /// Does nothing while there is a camera.
    virtual void CreateTemporalCameraIfNeeded() = 0;
    /// Destroys the temporary camera. With null there is no camera until a screen asks for a new temporary one.
    virtual void SetActiveCamera(Engine::Camera* camera) = 0;
};

} // namespace Corvantis::Tessary

// The picture quality that suits this device.
#pragma once

#include "engine/camera/camera.h"
#include "helmsa/bindable.h"

namespace Corvantis::Tessary {

class IGraphicsController {
public:
    virtual ~IGraphicsController() = default;

    virtual Helmsa::IBindable<Engine::AntialiasingMode> Antialiasing() const = 0;
};

} // namespace Corvantis::Tessary

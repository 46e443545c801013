// The base of components that keep their node in line with something that may change at any time.
#pragma once

#include "engine/scene/fields.h"

namespace Corvantis::Shared::Kestrow {

/// Fits when it is enabled and after every frame's updates.
class Fitter : public Engine::Component {
protected:
    virtual void Fit() = 0;

private:
    void OnEnabled() final {
        WantLateUpdate();
        Fit();
    }
    void OnLateUpdate(float) final { Fit(); }
};

} // namespace Corvantis::Shared::Kestrow

// One factor, for code or a clip to animate, on top of the scale that a node already has.
#pragma once

#include "engine/scene/fields.h"

namespace Corvantis::Shared::Kestrow {

/// While it is enabled it holds the node at the factor times the scale that it took last, frame after frame.
class Scaler final : public Engine::Component {
public:
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

    /// The node's present scale becomes the one that the factor multiplies.
    void ResetScale() { _initialScale = GetNode().LocalScale(); }

private:
    void OnCreated() override {
        ResetScale();
        WantUpdate();
    }
    void OnUpdate(float) override { GetNode().SetLocalScale(_initialScale * *_scale); }

    Engine::Param<float> _scale{this, "factor", 1};
    Engine::Vec3 _initialScale{1};
};

} // namespace Corvantis::Shared::Kestrow

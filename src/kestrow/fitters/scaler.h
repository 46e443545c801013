// One factor, for code or a clip to animate, on top of the scale that a node already has.
#pragma once

#include "engine/scene/fields.h"

namespace Corvantis::Shared::Kestrow {

class Scaler final : public Engine::Component {
public:
    float Scale() const { return _scale; }

    void SetScale(float scale) {
        _scale = scale;
        OnFieldChanged();
    }

    /// The node's present scale becomes the one that the factor multiplies.
    void ResetScale() {
        _initialScale = GetNode().LocalScale();
        OnFieldChanged();
    }

private:
    void OnCreated() override { ResetScale(); }
    void OnFieldChanged() override { GetNode().SetLocalScale(_initialScale * *_scale); }

    Engine::Param<float> _scale{this, "factor", 1};
    Engine::Vec3 _initialScale{1};
};

} // namespace Corvantis::Shared::Kestrow

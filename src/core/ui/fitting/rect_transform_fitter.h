// Makes its node cover another, wherever in the tree that is.
#pragma once

#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// On the fitted axes it takes the size that `rectToFit` has in the world, and puts its pivot on that one's.
class RectTransformFitter final : public Engine::Component {
public:
    /// Call it when the other node has moved; the fitter notices only changes of its own.
    void UpdateRect();

private:
    void OnEnabled() override { UpdateRect(); }
    void OnStart() override { UpdateRect(); }
    void OnParentChanged() override { UpdateRect(); }
    void OnRectChanged() override { UpdateRect(); }

    Engine::Ref<Engine::Node> _rectToFit{this, "rectToFit"};
    Engine::Param<bool> _fitX{this, "fitX"};
    Engine::Param<bool> _fitY{this, "fitY"};
};

} // namespace Corvantis::Tessary

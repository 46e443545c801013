// The highlights of a field item: its outline, the lightning's crackle, and the disco ball's coloured one.
#pragma once

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// Every `Show` adds its materials once more, so two reasons for an outline need a `Hide` each.
class Outline final : public Engine::Component {
public:
    enum class Mode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

    /// Call it before anything else. It takes the renderers on and below the node, and the template's look.
    void Initialize();

    void Show();
    /// Takes one outline off. The two lightnings stay, since their items are about to go.
    void Hide();
    void ShowLightning();
    void ShowDiscoBallLightning(Engine::Color color);

private:
    void Append(const Engine::MaterialPtr& material);
    void RemoveOnce(const Engine::MaterialPtr& material);

    Engine::Param<Mode> _mode{this, "outlineMode", Mode::OutlineAll};
    Engine::Param<Engine::Color> _color{this, "outlineColor"};
    Engine::Param<float> _width{this, "outlineWidth", 2};
    /// A thin line around the outline, which keeps it readable among pale toys.
    Engine::Param<Engine::Color> _edgeColor{this, "edgeColor", Engine::Color::Clear()};

    std::vector<Engine::Handle<Engine::MeshRenderer>> _renderers;
    Engine::MaterialPtr _mask;
    Engine::MaterialPtr _fill;
    Engine::MaterialPtr _edge;
};

} // namespace Corvantis::Tessary

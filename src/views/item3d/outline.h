// The highlights of a field item: its outline, the lightning's crackle, and the disco ball's coloured one.
#pragma once

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// Every `Show` adds its materials once more, so two reasons for an outline need a `Hide` each.
class Outline final : public Engine::Component {
public:
    enum class Mode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

    /// A new value reaches the materials at the next `Initialize`.
    Mode OutlineMode() const { return _mode; }
    void SetOutlineMode(Mode mode) { _mode = mode; }
    Engine::Color OutlineColor() const { return _color; }
    void SetOutlineColor(Engine::Color color) { _color = color; }
    float OutlineWidth() const { return _width; }
    void SetOutlineWidth(float width) { _width = width; }

    /// Call it before anything else. It takes the renderers on and below the node, makes the highlights' materials
    /// from the template's look, and has the renderer work out once, for every mesh, the normals that it widens along.
    void Initialize();

    void Show();
    /// Takes one outline off. The two lightnings stay, since their items are about to go.
    void Hide();
    void ShowLightning();
    /// The colour shines, as the lightning that strikes the item does, brighter than white.
    void ShowDiscoBallLightning(Engine::Color color);
    /// Remembers that the item is highlighted; the materials stay as they are.
    void UpdateMaterial() { _mode = Mode::OutlineAndSilhouette; }

    /// How much brighter than its colour the disco ball's lightning shines.
    static constexpr float DiscoBallGlow = 4.7859325f;

private:
    void Append(const Engine::MaterialPtr& material);
    void RemoveOnce(const Engine::MaterialPtr& material);

    Engine::Param<Mode> _mode{this, "outlineMode", Mode::OutlineAll};
    Engine::Param<Engine::Color> _color{this, "outlineColor"};
    Engine::Param<float> _width{this, "outlineWidth", 2};

    std::vector<Engine::Handle<Engine::MeshRenderer>> _renderers;
    Engine::MaterialPtr _mask;
    Engine::MaterialPtr _fill;
    Engine::MaterialPtr _lightning;
    Engine::MaterialPtr _discoBallLightning;
};

} // namespace Corvantis::Tessary

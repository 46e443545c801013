/*
 * Highlights are extra materials pushed onto the mesh renderers of an item and erased from them
 * again. `Initialize` makes one set of four materials that all the renderers share, so a change of
 * tint reaches the whole item at once. It has to run first: until then the list of renderers is
 * empty and the other calls reach no mesh.
 */
#include "views/item3d/outline.h"

#include "engine/render3d/smooth_normals.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Engine::DepthTest;
using Engine::Material;
using Engine::Shading;

/// The crackle of the lightning boost: a pale blue, six times as bright as white.
constexpr Engine::Color LightningGlow{1.6f, 4.2f, 6, 1};

struct DepthTests {
    DepthTest Mask;
    DepthTest Fill;
};

// The tests compare with the depth already drawn: a fill with `LessOrEqual` shows where nothing
// stands in front of it, one with `Greater` only where something does. `OutlineAll` leaves the
// switch for the last return, which draws both everywhere.
DepthTests DepthTestsOf(Outline::Mode mode) {
    using enum DepthTest;
    switch (mode) {
    case Outline::Mode::OutlineAll: break;
    case Outline::Mode::OutlineVisible: return {Always, LessOrEqual};
    case Outline::Mode::OutlineHidden: return {Always, Greater};
    case Outline::Mode::OutlineAndSilhouette: return {LessOrEqual, Always};
    case Outline::Mode::SilhouetteOnly: return {LessOrEqual, Greater};
    }
    return {Always, Always};
}

} // namespace

void Outline::Initialize() {
    const std::vector<Engine::MeshRenderer*> renderers = GetNode().GetAllInChildren<Engine::MeshRenderer>();
    _renderers.assign(renderers.begin(), renderers.end());

    _mask = std::make_shared<Material>(Material{.Kind = Shading::OutlineMask});
    _fill = std::make_shared<Material>(Material{.Kind = Shading::OutlineFill});
    _lightning = std::make_shared<Material>(Material{.Kind = Shading::Electric, .Tint = LightningGlow});
    _discoBallLightning = std::make_shared<Material>(Material{.Kind = Shading::Electric});

    auto& outlined = GetWorld().Get<Engine::OutlinedMeshes>();
    for (Engine::MeshRenderer* renderer : renderers)
        outlined.Prepare(renderer->SharedMesh);

    const DepthTests tests = DepthTestsOf(_mode);
    _mask->ZTest = tests.Mask;
    _fill->ZTest = tests.Fill;
    _fill->Tint = _color;
    // Without width the fill covers just the mesh's own shape, so no rim is left around it.
    _fill->OutlineWidth = *_mode == Mode::SilhouetteOnly ? 0 : *_width;
}

void Outline::Show() {
    Append(_mask);
    Append(_fill);
    UpdateMaterial();
}

void Outline::Hide() {
    RemoveOnce(_mask);
    RemoveOnce(_fill);
}

void Outline::ShowLightning() {
    Append(_lightning);
    UpdateMaterial();
}

void Outline::ShowDiscoBallLightning(Engine::Color color) {
    Append(_discoBallLightning);
    _discoBallLightning->Tint = color * DiscoBallGlow;
    UpdateMaterial();
}

void Outline::Append(const Engine::MaterialPtr& material) {
    for (const auto& renderer : _renderers)
        renderer->Materials.push_back(material);
}

void Outline::RemoveOnce(const Engine::MaterialPtr& material) {
    // Materials are compared by pointer and the first match goes, so after two calls of `Show` one
    // `Hide` leaves one mask and one fill.
    for (const auto& renderer : _renderers)
        if (const auto found = std::ranges::find(renderer->Materials, material); found != renderer->Materials.end())
            renderer->Materials.erase(found);
}

} // namespace Corvantis::Tessary

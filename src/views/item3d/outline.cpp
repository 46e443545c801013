#include "views/item3d/outline.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Engine::DepthTest;
using Engine::Material;
using Engine::Shading;

constexpr float EdgeWidthFactor = 1.45f;
constexpr Engine::Color LightningGlow{1.6f, 4.2f, 6, 1};
constexpr float DiscoBallGlow = 4.7859325f;

struct DepthTests {
    DepthTest Mask;
    DepthTest Fill;
};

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

Engine::MaterialPtr Electric(Engine::Color glow) {
    return std::make_shared<Material>(Material{.Kind = Shading::Electric, .Tint = glow});
}

} // namespace

void Outline::Initialize() {
    const std::vector<Engine::MeshRenderer*> renderers = GetNode().GetAllInChildren<Engine::MeshRenderer>();
    _renderers.assign(renderers.begin(), renderers.end());

    const DepthTests tests = DepthTestsOf(_mode);
    _mask = std::make_shared<Material>(Material{.Kind = Shading::OutlineMask, .ZTest = tests.Mask});
    _fill = std::make_shared<Material>(Material{.Kind = Shading::OutlineFill,
                                                .ZTest = tests.Fill,
                                                .Tint = _color,
                                                .OutlineWidth = *_mode == Mode::SilhouetteOnly ? 0 : *_width});
    _edge = std::make_shared<Material>(*_fill);
    _edge->Tint = _edgeColor;
    _edge->OutlineWidth *= EdgeWidthFactor;
}

void Outline::Show() {
    Append(_mask);
    Append(_fill);
    Append(_edge);
}

void Outline::Hide() {
    RemoveOnce(_mask);
    RemoveOnce(_fill);
    RemoveOnce(_edge);
}

void Outline::ShowLightning() {
    Append(Electric(LightningGlow));
}

void Outline::ShowDiscoBallLightning(Engine::Color color) {
    Append(Electric(color * DiscoBallGlow));
}

void Outline::Append(const Engine::MaterialPtr& material) {
    for (const auto& renderer : _renderers)
        renderer->Materials.push_back(material);
}

void Outline::RemoveOnce(const Engine::MaterialPtr& material) {
    for (const auto& renderer : _renderers)
        if (const auto found = std::ranges::find(renderer->Materials, material); found != renderer->Materials.end())
            renderer->Materials.erase(found);
}

} // namespace Corvantis::Tessary

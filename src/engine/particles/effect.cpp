#include "engine/particles/effect.h"

#include "engine/camera/camera.h"
#include "engine/particles/line_renderer.h"
#include "engine/particles/particles.h"
#include "engine/particles/world_sprite.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// How the world that `node` lives in is seen.
Mat4 ViewOf(const Node& node) {
    if (const Canvas* canvas = Canvas::RootOf(node))
        return canvas->WorldToScreen();
    const Camera* camera = Camera::Main(node.GetWorld());
    return camera ? camera->WorldToScreen() : Mat4(1);
}

} // namespace

Light Light::Of(Color color) {
    const float intensity = std::max({color.R, color.G, color.B, 1.0f});
    return {{color.R / intensity, color.G / intensity, color.B / intensity, std::min(color.A, 1.0f)}, intensity};
}

// Each doubling of the light widens the halo by a third of its size and makes it a little denser, so that the tint
// factors of effects, which run to about ten, still read apart without hiding what lies around them.
float Light::GlowReach() const {
    return 1 + 0.35f * std::log2(Intensity);
}

float Light::GlowStrength() const {
    return std::min(0.12f * std::log2(Intensity), 0.5f);
}

Mat4 Effect::LocalToPixels() const {
    if (const Canvas* canvas = Canvas::RootOf(GetNode()))
        return canvas->WorldToScreen() * GetNode().LocalToWorld();
    return glm::scale(glm::translate(Mat4(1), Vec3(PixelsOf(GetNode()), 0)), Vec3(PixelsPerUnit()));
}

float Effect::PixelsPerUnit() const {
    const Canvas* canvas = Canvas::RootOf(GetNode());
    return canvas ? canvas->ScaleFactor() : GetWorld().ScreenSize().x / Canvas::DesignWidth;
}

Vec2 Effect::WorldToPixels(Vec3 point) const {
    return ViewOf(GetNode()) * Vec4(point, 1);
}

Vec2 Effect::PixelsOf(const Node& node) {
    return ViewOf(node) * Vec4(node.WorldPosition(), 1);
}

void Effect::OnEnabled() {
    OnParentChanged();
}

void Effect::OnDisabled() {
    GetWorld().Get<DrawQueue>().Remove(_inWorld);
}

void Effect::OnParentChanged() {
    auto& queue = GetWorld().Get<DrawQueue>();
    queue.Remove(_inWorld);
    if (IsActiveAndEnabled() && !Canvas::RootOf(GetNode()))
        queue.Add(_inWorld, _sortOrder);
}

void StartEffects(World& world) {
    auto& registry = world.Get<ComponentRegistry>();
    registry.Add<Particles>("Particles");
    registry.Add<LineRenderer>("LineRenderer");
    registry.Add<WorldSprite>("WorldSprite");
}

} // namespace Engine

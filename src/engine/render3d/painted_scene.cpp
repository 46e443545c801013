#include "engine/render3d/painted_scene.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float UnseenPixels = 0.35f;
/// How far the blur spreads a shadow, in world units.
constexpr float ShadowSpread = 1.2f;

} // namespace

void PaintedScene::Update(const MeshScene& next) {
    _damage.clear();
    _before.swap(_scene.Draws);
    _scene.Draws.clear();
    _scene.Time = next.Time;
    if (std::exchange(_scene.View, next.View) != next.View) {
        _before.clear();
        AddDamage({-next.View.HalfExtent, next.View.HalfExtent});
    }

    auto painted = _before.begin();
    for (const MeshDraw& draw : next.Draws) {
        for (; painted != _before.end() && painted->Key < draw.Key; ++painted)
            AddDamage(ReachOf(*painted));
        if (painted != _before.end() && LooksTheSame(*painted, draw))
            _scene.Draws.push_back(std::move(*painted++));
        else
            AddDamage(ReachOf(_scene.Draws.emplace_back(draw)));
    }
    for (; painted != _before.end(); ++painted)
        AddDamage(ReachOf(*painted));
    _before.clear();

    _extent = _scene.Draws.empty() ? Rect{} : ReachOf(_scene.Draws.front());
    for (const MeshDraw& draw : _scene.Draws)
        _extent = _extent.Union(ReachOf(draw));
}

bool PaintedScene::LooksTheSame(const MeshDraw& painted, const MeshDraw& next) const {
    if (painted.Key != next.Key || painted.Shape != next.Shape || painted.Look != next.Look ||
        next.Look.Kind == Shading::Electric)
        return false;
    // No point of a mesh about one unit across moves farther than this.
    const Mat4 change = next.Placement - painted.Placement;
    const float turn = std::max({glm::length(change[0]), glm::length(change[1]), glm::length(change[2])});
    return (glm::length(change[3]) + turn / 2) * _scene.View.PixelsPerUnit() < UnseenPixels;
}

Rect PaintedScene::ReachOf(const MeshDraw& draw) const {
    const Rect bounds = draw.Bounds();
    if (!_scene.View.HasShadows || !draw.ShadowShape)
        return bounds;
    const Vec2 fall = ShadowSlant * draw.Placement[3].z;
    return bounds.Union({bounds.Min + fall - ShadowSpread, bounds.Max + fall + ShadowSpread});
}

void PaintedScene::AddDamage(Rect area) {
    const auto overlaps = [&area](const Rect& other) { return area.Overlaps(other); };
    for (auto met = std::ranges::find_if(_damage, overlaps); met != _damage.end();
         met = std::ranges::find_if(_damage, overlaps)) {
        area = area.Union(*met);
        _damage.erase(met);
    }
    _damage.push_back(area);
}

} // namespace Engine

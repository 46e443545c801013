#include "engine/render3d/painted_scene.h"

#include <algorithm>

namespace Engine {
namespace {

/// A woken heap creeps all over by about this much, in world units: a seventieth of a toy.
constexpr float UnseenShift = 0.07f;
/// How far the blur spreads a shadow, in world units.
constexpr float ShadowSpread = 1.2f;

bool LooksTheSame(const MeshDraw& painted, const MeshDraw& next) {
    if (painted.Key != next.Key || painted.Shape != next.Shape || painted.Look != next.Look ||
        next.Look.Kind == Shading::Electric)
        return false;
    // No point of a mesh about one unit across moves farther than this.
    const Mat4 change = next.Placement - painted.Placement;
    const float turn = std::max({glm::length(change[0]), glm::length(change[1]), glm::length(change[2])});
    return glm::length(change[3]) + turn / 2 < UnseenShift;
}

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
    for (MeshDraw draw : next.Draws) {
        // A highlight must lie exactly on its mesh, wherever that stays painted.
        if (!_scene.Draws.empty() && _scene.Draws.back().Key.first == draw.Key.first)
            draw.Placement = _scene.Draws.back().Placement;
        for (; painted != _before.end() && painted->Key < draw.Key; ++painted)
            AddDamage(ReachOf(*painted));
        if (painted != _before.end() && LooksTheSame(*painted, draw))
            _scene.Draws.push_back(std::move(*painted++));
        else
            AddDamage(ReachOf(_scene.Draws.emplace_back(std::move(draw))));
    }
    for (; painted != _before.end(); ++painted)
        AddDamage(ReachOf(*painted));
    _before.clear();

    _extent = _scene.Draws.empty() ? Rect{} : ReachOf(_scene.Draws.front());
    for (const MeshDraw& draw : _scene.Draws)
        _extent = _extent.Union(ReachOf(draw));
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

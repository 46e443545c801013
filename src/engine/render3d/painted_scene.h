// Remembers what a picture of a scene shows, to find the few places in which the next frame differs.
#pragma once

#include "engine/render3d/mesh_scene.h"

namespace Engine {

class PaintedScene {
public:
    /// Takes on what has visibly changed. A mesh that has crept by less than a pixel or so stays where it was painted.
    void Update(const MeshScene& next);

    const MeshScene& Scene() const { return _scene; }
    /// What the last update has put out of date. No two of them overlap.
    const std::vector<Rect>& Damage() const { return _damage; }
    /// Around every mesh and every shadow.
    Rect Extent() const { return _extent; }

private:
    Rect ReachOf(const MeshDraw& draw) const;
    void AddDamage(Rect area);

    MeshScene _scene;
    std::vector<MeshDraw> _before;
    std::vector<Rect> _damage;
    Rect _extent;
};

} // namespace Engine

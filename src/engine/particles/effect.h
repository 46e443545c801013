// What particles and lines share: they are flat, measured in design units, and at home on a canvas or in the world.
#pragma once

#include "engine/render/draw_queue.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// Below a canvas an effect is drawn in its place in the tree. Elsewhere it is drawn at `sortOrder`, where the main
/// camera sees its node, upright and whatever the node's scale.
class Effect : public Graphic {
protected:
    Effect() : Graphic(false) {}

    /// From design units around the node to pixels.
    Mat4 LocalToPixels() const;
    /// From design units, counted from the screen's corner, to pixels.
    float PixelsPerUnit() const;
    /// Where a point of the node's world shows.
    Vec2 WorldToPixels(Vec3 point) const;
    /// The same for any node, be it on a canvas or in the world.
    static Vec2 PixelsOf(const Node& node);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

private:
    struct InWorld final : IDrawable {
        explicit InWorld(Effect& effect) : Drawn(effect) {}
        void Draw(DrawList& list) override { Drawn.Draw(list, 1); }

        Effect& Drawn;
    };

    InWorld _inWorld{*this};
    Param<int> _sortOrder{this, "sortOrder", DrawOrder::WorldEffects};
};

/// Names `Particles`, `LineRenderer` and `WorldSprite` for templates.
void StartEffects(World& world);

} // namespace Engine

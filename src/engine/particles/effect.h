// What particles and lines share: they are flat, measured in design units, and at home on a canvas or in the world.
#pragma once

#include "engine/render/draw_queue.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace Engine {

/// A colour whose components pass 1 stands for light brighter than white: it shows as its hue at full strength, in a
/// halo that spreads the further the brighter it is. Clamped instead, every bright colour would be the same white.
struct Light {
    Color Hue;
    /// 1 for a colour within range; the factor by which the brightest component passes 1 otherwise.
    float Intensity = 1;

    static Light Of(Color color);
    /// The halo's size, as a multiple of what it surrounds.
    float GlowReach() const;
    /// The halo's opacity, 0 for no halo.
    float GlowStrength() const;
};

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

protected:
    /// What a colour brighter than white shines through. Without it an effect glows in its own shape.
    Param<SpritePtr> _glowSprite{this, "glowSprite"};
};

/// Names `Particles`, `LineRenderer` and `WorldSprite` for templates.
void StartEffects(World& world);

} // namespace Engine

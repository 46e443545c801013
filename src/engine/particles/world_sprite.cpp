/*
 * Draws one sprite centred on its node, `_width` design units wide, with the height following from
 * the sprite's proportions.
 */
#include "engine/particles/world_sprite.h"

#include "engine/render/draw_list.h"

namespace Engine {

void WorldSprite::Draw(DrawList& list, float opacity) {
    if (!*_sprite)
        return;
    const Sprite& sprite = **_sprite;
    // Off a canvas `LocalToPixels` leaves out the node's scale, so this is where it enters.
    const Vec2 half = sprite.Size() * (_width / sprite.Size().x / 2) * Vec2(GetNode().LocalScale());
    list.SetTransform(LocalToPixels());
    list.AddSprite(sprite, {-half, half}, {GetColor().WithAlpha(Alpha() * opacity)});
}

} // namespace Engine

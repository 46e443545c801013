// Draws an image: stretched, sliced or tiled, and filled in part.
#include "engine/ui/image.h"

#include "engine/assets/asset_store.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// As fractions of the whole.
Rect FilledPart(FillFrom from, float amount) {
    // Fractions run from the bottom left: 0.25 from the right covers x from 0.75 to 1.
    switch (from) {
    case FillFrom::Left: return {{0, 0}, {amount, 1}};
    case FillFrom::Right: return {{1 - amount, 0}, {1, 1}};
    case FillFrom::Bottom: return {{0, 0}, {1, amount}};
    case FillFrom::Top: return {{0, 1 - amount}, {1, 1}};
    }
    return DrawList::WholePicture;
}

// Lays tiles from the area's lower left corner and cuts the last ones instead of squeezing them.
// Across 250 units, tiles of 100 start at 0, 100 and 200, and the third shows the left half of the
// picture. Both sides of `tile` must be above 0, as the loops advance by them.
void AddTiles(DrawList& list, const Sprite& sprite, const Rect& area, const Paint& paint, Vec2 tile) {
    for (float y = area.Min.y; y < area.Max.y; y += tile.y) {
        for (float x = area.Min.x; x < area.Max.x; x += tile.x) {
            const Rect shown = area.Intersection({{x, y}, Vec2{x, y} + tile});
            list.AddSprite(sprite, shown, paint, {{0, 0}, shown.Size() / tile});
        }
    }
}

} // namespace

void Parse(std::string_view text, World& world, SpritePtr& value) {
    value = world.Get<AssetStore>().LoadSprite(text);
}

void Image::SetSprite(SpritePtr sprite) {
    const Vec2 sizeBefore = NativeSize();
    _sprite = std::move(sprite);
    // Swapping sprites of equal size, as a button's states may do, asks for no new layout.
    if (NativeSize() != sizeBefore)
        InvalidateLayout(GetNode());
}

void Image::SetSprite(std::string_view key) {
    SetSprite(GetWorld().Get<AssetStore>().LoadSprite(key));
}

Vec2 Image::NativeSize() const {
    return GetSprite() ? GetSprite()->Size() : Vec2{0};
}

void Image::SetNativeSize() {
    if (!GetSprite())
        return;
    GetNode().SetAnchorMax(GetNode().AnchorMin());
    GetNode().SetSizeDelta(NativeSize());
}

void Image::OnCreated() {
    const Node& node = GetNode();
    // Anchors that meet and a zero size delta leave the node without any extent, so it takes the
    // sprite's. A stretched or sized node is left alone.
    if (node.AnchorMin() == node.AnchorMax() && node.SizeDelta() == Vec2{0})
        SetNativeSize();
}

void Image::Draw(DrawList& list, float opacity) {
    const Paint paint{GetColor().WithAlpha(Alpha() * opacity), _additive};
    const Rect part = FilledPart(_fillFrom, glm::clamp(*_fill, 0.0f, 1.0f));
    const Rect whole = DrawnRect();
    const Rect rect{whole.PointAt(part.Min), whole.PointAt(part.Max)};
    if (rect.IsEmpty() || paint.Tint.A <= 0)
        return;

    const SpritePtr& sprite = _sprite;
    if (!sprite) {
        // Without a sprite, plain white is drawn only if it was given explicitly.
        if (HasOwnColor())
            list.AddRect(rect, paint);
    } else if (_tiled && _borderScale > 0) {
        AddTiles(list, *sprite, rect, paint, sprite->Size() * *_borderScale);
    } else if (sprite->IsSliced()) {
        // No `part` is passed here, so a partial fill shortens the rectangle and the borders stay
        // whole. The plain sprite below is cropped to `part` instead.
        list.AddSlicedSprite(*sprite, rect, paint, _borderScale);
    } else {
        list.AddSprite(*sprite, rect, paint, part);
    }
}

// A sliced or tiled sprite suits any size.
LayoutSize Image::Measure(Axis axis) {
    if (!GetSprite() || GetSprite()->IsSliced() || _tiled)
        return {};
    return {.Preferred = NativeSize()[int(axis)]};
}

Rect Image::DrawnRect() const {
    const Node& node = GetNode();
    if (!_preserveAspect || !GetSprite())
        return node.LocalRect();
    const Vec2 room = node.Size() / NativeSize();
    // The tighter axis sets the scale: a 100 by 50 sprite in 200 by 200 has room for 2 and 4, so
    // it is drawn 200 by 100, centred.
    const Vec2 half = NativeSize() * std::min(room.x, room.y) / 2.0f;
    return {node.LocalRect().Center() - half, node.LocalRect().Center() + half};
}

} // namespace Engine

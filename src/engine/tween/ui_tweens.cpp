// The tweens whose targets are components of the UI.
#include "engine/scene/world.h"
#include "engine/tween/tweener.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"

namespace Engine {
namespace {

// Serves components with a float getter and setter: the number is read into the Vec4, and `write`
// uses its first place. The target itself is the owner, so the motion ends with the component
// whose reference it holds.
template <class T>
Tween Blend(T& target, float (T::*get)() const, void (T::*set)(float), float to, float seconds) {
    const auto read = [&target, get] { return Vec4{(target.*get)()}; };
    const auto write = [&target, set, to](Vec4 start, float progress) {
        (target.*set)(std::lerp(start.x, to, progress));
    };
    return target.GetWorld().template Get<Tweener>().Start(&target, seconds, {read, write});
}

} // namespace

Tween ColorTo(Graphic& graphic, Color color, float seconds) {
    const auto read = [&graphic] {
        const Color now = graphic.GetColor();
        // The channels fill the Vec4 in the order R, G, B, A, and `write` must unpack them in the
        // same one. Alpha blends along with the rest, so a `color` with an alpha of 0 also fades
        // the graphic out.
        return Vec4{now.R, now.G, now.B, now.A};
    };
    const auto write = [&graphic, color](Vec4 start, float progress) {
        graphic.SetColor(Lerp(Color{start.x, start.y, start.z, start.w}, color, progress));
    };
    return graphic.GetWorld().Get<Tweener>().Start(&graphic, seconds, {read, write});
}

Tween FadeTo(Graphic& graphic, float alpha, float seconds) {
    return Blend(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

Tween FadeTo(CanvasGroup& group, float alpha, float seconds) {
    return Blend(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween PreferredWidthTo(LayoutElement& element, float width, float seconds) {
    return Blend(element, &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth, width, seconds);
}

} // namespace Engine

// Positions are normalised along the one axis on which the view scrolls.
#include "core/ui/paging/scroll_focus.h"

#include "engine/tween/tweens.h"

#include <algorithm>

namespace Corvantis::Tessary {

using namespace Engine;

float CalculateFocusedScrollPosition(const ScrollView& scrollView, Vec2 focusPoint) {
    const int axis = int(scrollView.Direction());
    const Node& content = scrollView.Content();
    const float scale = content.LocalScale()[axis];
    const float visible = content.Parent()->Size()[axis];
    const float overflow = content.Size()[axis] * scale - visible;
    if (overflow <= 0)
        return scrollView.NormalizedPosition();
    return std::clamp((focusPoint[axis] * scale - visible / 2) / overflow, 0.0f, 1.0f);
}

float CalculateFocusedScrollPosition(const ScrollView& scrollView, const Node& item) {
    const Node& content = scrollView.Content();
    const Vec2 center = content.InverseTransformPoint(item.TransformPoint({item.LocalRect().Center(), 0}));
    return CalculateFocusedScrollPosition(scrollView, center - content.LocalRect().Min);
}

void FocusAtPoint(ScrollView& scrollView, Vec2 focusPoint) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, focusPoint));
}

void FocusOnItem(ScrollView& scrollView, const Node& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

Helmsa::Promise<> FocusOnItemAsync(ScrollView& scrollView, const Node& item, float speed) {
    return LerpToScrollPositionAsync(scrollView, CalculateFocusedScrollPosition(scrollView, item), speed);
}

Helmsa::Promise<> FocusOnItemAsync(ScrollView& scrollView, Vec2 focusPoint, float speed) {
    return LerpToScrollPositionAsync(scrollView, CalculateFocusedScrollPosition(scrollView, focusPoint), speed);
}

Helmsa::Promise<> LerpToScrollPositionAsync(ScrollView& scrollView, float targetNormalizedPos, float speed) {
    const auto scroll = [&scrollView](float position) { scrollView.SetNormalizedPosition(position); };
    return TweenValue(scrollView, scrollView.NormalizedPosition(), targetNormalizedPos, 1 / speed, scroll)
        .SetUnscaled()
        .Ended();
}

} // namespace Corvantis::Tessary

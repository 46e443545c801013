// Positions are normalised along the one axis on which the view scrolls.
#include "core/ui/paging/scroll_focus.h"

#include "engine/scene/scheduler.h"

#include <algorithm>

namespace Corvantis::Tessary {

using namespace Engine;

namespace {

/// The first frame shows where it starts. It ends with the scroll view.
Helmsa::Promise<> EaseOut(std::shared_ptr<ScrollView> scrollView, float target, float speed) {
    const float start = scrollView->NormalizedPosition();
    for (float time = 0; time < 1; time += speed * scrollView->GetScheduler().RealDeltaTime()) {
        scrollView->SetNormalizedPosition(start + (target - start) * (1 - (1 - time) * (1 - time)));
        co_await scrollView->NextFrame();
    }
    scrollView->SetNormalizedPosition(target);
}

} // namespace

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

// By the whole real time of each frame, which a stall does not cut short: the frame after one ends the ease on time.
Helmsa::Promise<> LerpToScrollPositionAsync(ScrollView& scrollView, float targetNormalizedPos, float speed) {
    return EaseOut(std::static_pointer_cast<ScrollView>(scrollView.shared_from_this()), targetNormalizedPos, speed);
}

} // namespace Corvantis::Tessary

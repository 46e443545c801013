// Brings a point or an item of a scroll view's content to the middle of what shows.
#pragma once

#include "engine/ui/controls/scroll_view.h"

namespace Corvantis::Tessary {

/// `focusPoint` is in the content's own units, from its bottom left corner. Content that fits keeps its position.
float CalculateFocusedScrollPosition(const Engine::ScrollView& scrollView, Engine::Vec2 focusPoint);
float CalculateFocusedScrollPosition(const Engine::ScrollView& scrollView, const Engine::Node& item);

void FocusAtPoint(Engine::ScrollView& scrollView, Engine::Vec2 focusPoint);
void FocusOnItem(Engine::ScrollView& scrollView, const Engine::Node& item);

// These ease out over 1 / `speed` seconds of real time.

Helmsa::Promise<> FocusOnItemAsync(Engine::ScrollView& scrollView, const Engine::Node& item, float speed);
Helmsa::Promise<> FocusOnItemAsync(Engine::ScrollView& scrollView, Engine::Vec2 focusPoint, float speed);
Helmsa::Promise<> LerpToScrollPositionAsync(Engine::ScrollView& scrollView, float targetNormalizedPos, float speed);

} // namespace Corvantis::Tessary

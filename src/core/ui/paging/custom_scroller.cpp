// The items lie one above another, so dragging down brings the next.
#include "core/ui/paging/custom_scroller.h"

#include "engine/tween/tweens.h"

#include <algorithm>

namespace Corvantis::Tessary {

using namespace Engine;

// Turns a drag into a move of one item by shifting the container. Drags and SetScrollToItem both
// end in Scroll, which records the selection, activates the items needed, calls the callback and
// then moves. Scroll reads its target by index, so items must be there first; presses and
// SetScrollToItem do nothing while the list is empty.
void CustomScroller::Init(std::vector<Handle<Node>> objects, int currentItemIndex, std::function<void(int)> onScroll) {
    _objects = std::move(objects);
    _onScroll = std::move(onScroll);
    SetScrollToItem(currentItemIndex);
}

void CustomScroller::SetScrollToItem(int index) {
    if (!_objects.empty())
        Scroll(_selectedIndex, index, true);
}

void CustomScroller::RemoveObject(int index) {
    _objects.erase(std::ranges::find(_objects, _objects.at(size_t(index))));
}

void CustomScroller::OnPointerDown(const PointerEvent& event) {
    if (_objects.empty() || !_isInteractive)
        return;
    _startY = event.Position.y;
    _isScrolling.SetValue(false);
    _pointerDown = true;
}

void CustomScroller::OnPointerMove(const PointerEvent& event) {
    const float dragged = event.Position.y - _startY;
    if (!_pointerDown || _isScrolling.Value() || std::abs(dragged) < _dragThreshold)
        return;
    const int wanted = _selectedIndex + (dragged > 0 ? -1 : 1);
    // With three items and the last selected, a downward drag wants 3 and is held at 2; Scroll
    // still runs and reports 2 again.
    Scroll(_selectedIndex, std::max(std::min(wanted, int(_objects.size()) - 1), 0), false);
    _isScrolling.SetValue(true);
}

void CustomScroller::Scroll(int fromIndex, int toIndex, bool scrollInstantly) {
    // The running tween is completed before _selectedIndex changes, because its completion handler
    // reads that field.
    _scrollingTween.Complete();
    // With the centre at 0, an item at -300 and an offset of 20, the container goes to 320.
    const float y = _centerPoint->LocalPosition().y - _objects.at(size_t(toIndex))->LocalPosition().y + _offset;
    _selectedIndex = toIndex;

    // An animated scroll keeps both ends and the items between them active, so none is missing
    // while it passes; completion narrows this to the target.
    const int shownFrom = scrollInstantly ? toIndex : fromIndex;
    ShowOnly(std::min(shownFrom, toIndex), std::max(shownFrom, toIndex));
    if (_onScroll)
        _onScroll(toIndex);

    if (scrollInstantly) {
        _container->SetLocalPosition({0, y, 0});
        ScrollFinished(toIndex);
        return;
    }
    _scrollingTween = LocalMoveYTo(*_container, y, _scrollTime).SetEase(_ease).TiedTo(this).OnComplete([this] {
        ShowOnly(_selectedIndex, _selectedIndex);
        ScrollFinished(_selectedIndex);
    });
}

void CustomScroller::ShowOnly(int first, int last) const {
    for (int index = 0; index < int(_objects.size()); ++index)
        _objects[size_t(index)]->SetActive(index >= first && index <= last);
}

} // namespace Corvantis::Tessary

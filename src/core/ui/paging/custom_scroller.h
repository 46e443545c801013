// A vertical pager: one drag moves the selection by exactly one item.
#pragma once

#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "helmsa/mutable.h"

namespace Corvantis::Tessary {

/// Moves its "container" so that the selected item sits on its "centerPoint". At rest only that item is active.
class CustomScroller final : public Engine::Component, public Engine::IPressHandler, public Engine::IHoverHandler {
public:
    /// Carries the selected index.
    Helmsa::Event<int> ScrollFinished;

    /// True from the moment a drag turns a page until the next press.
    Helmsa::IBindable<bool> IsScrolling() const { return _isScrolling; }

    /// `onScroll` hears the new index whenever a scroll starts.
    void Init(std::vector<Engine::Handle<Engine::Node>> objects, int currentItemIndex,
              std::function<void(int)> onScroll);
    void SetScrollToItem(int index);
    void Scroll(int fromIndex, int toIndex, bool scrollInstantly);
    /// Stops new presses only.
    void SetInteractiveState(bool isInteractive) { _isInteractive = isInteractive; }
    void AddObject(Engine::Node& object) { _objects.emplace_back(object); }
    void RemoveObject(int index);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerMove(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent&) override { _pointerDown = false; }

private:
    void ShowOnly(int first, int last) const;

    Engine::Ref<Engine::Node> _container{this, "container"};
    Engine::Ref<Engine::Node> _centerPoint{this, "centerPoint"};
    Engine::Param<float> _scrollTime{this, "scrollTime", 0.5f};
    Engine::Param<Engine::Ease> _ease{this, "ease", Engine::Ease::OutCubic};
    Engine::Param<float> _offset{this, "offset"};
    /// In pixels.
    Engine::Param<float> _dragThreshold{this, "dragThreshold", 40};

    std::vector<Engine::Handle<Engine::Node>> _objects;
    std::function<void(int)> _onScroll;
    Helmsa::Mutable<bool> _isScrolling;
    Engine::Tween _scrollingTween;
    float _startY = 0;
    int _selectedIndex = 0;
    bool _isInteractive = true;
    bool _pointerDown = false;
};

} // namespace Corvantis::Tessary

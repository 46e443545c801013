// A window on larger content that is dragged, coasts, and springs back from beyond its ends.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace Engine {

/// Moves its `content` within that node's parent, the viewport. It clips to its own rectangle unless `clip` is false.
class ScrollView : public CanvasElement, public IDragHandler, public IWheelHandler {
public:
    Node& Content() const { return _content; }
    Node& Viewport() const { return _content->Parent() ? *_content->Parent() : GetNode(); }
    Axis Direction() const { return _horizontal ? Axis::Horizontal : Axis::Vertical; }

    /// 0 shows the left or the bottom end, 1 the right or the top. It leaves that range when pulled past an end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    /// Of the content, in canvas units a second.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _isDragging; }
    /// Whether the player can move it.
    void SetScrollable(bool isScrollable) { _scrollable = isScrollable; }

    /// The content moved or changed its size; carries the normalised position.
    Helmsa::Event<float> Scrolled;
    Helmsa::Event<> DragBegan;
    Helmsa::Event<> DragEnded;

    bool TakesPointer(Vec2 point) const override { return GetNode().LocalRect().Contains(point); }
    bool Clips() const override { return _clip; }
    bool TakesDrag(Axis axis) const override { return _scrollable && axis == Direction(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches) override;

protected:
    void OnCreated() override { WantLateUpdate(); }
    void OnDisabled() override;
    void OnLateUpdate(float deltaTime) override;

private:
    /// The content's positions at which its two ends meet the viewport's.
    struct Range {
        float Low;
        float High;
    };

    Range Travel() const;
    float Position() const;
    void MoveTo(float position);
    void Coast(float deltaTime);
    void ReportChange();

    Ref<Node> _content{this, "content"};
    Param<bool> _horizontal{this, "horizontal"};
    Param<bool> _elastic{this, "elastic", true};
    Param<bool> _inertia{this, "inertia", true};
    Param<bool> _clip{this, "clip", true};
    Param<bool> _scrollable{this, "scrollable", true};

    Vec2 _velocity{0};
    bool _isDragging = false;
    float _pull = 0;
    float _dragged = 0;
    float _lastPosition = 0;
    float _lastTravel = 0;
};

} // namespace Engine

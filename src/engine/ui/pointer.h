// Pointer events for the UI. An event starts at the topmost graphic under the pointer and goes to the nearest node at
// or above it with an enabled handler of its kind; every such handler on that node gets it.
#pragma once

#include "engine/scene/node.h"
#include "helmsa/event.h"

#include <vector>

namespace Engine {

/// In pixels from the bottom left.
struct PointerEvent {
    Vec2 Position{0};
    Vec2 PressPosition{0};
    /// Since the previous event.
    Vec2 Delta{0};
};

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Always follows a press: on release anywhere, or when the press turns into a drag of something else.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Released over the node that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

/// Unlike the others, it is heard on every node above the graphic.
class IHoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerMove(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

class IDragHandler {
public:
    /// A handler that declines a drag that starts along this axis leaves it to those above.
    virtual bool TakesDrag(Axis) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IDropHandler {
public:
    /// A drag ended over this node.
    virtual void OnDrop(const PointerEvent&) = 0;

protected:
    ~IDropHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(float notches) = 0;

protected:
    ~IWheelHandler() = default;
};

/// The system that turns `Input` into those events.
class PointerRouter : public Helmsa::Owner {
public:
    explicit PointerRouter(World& world);

    /// The node of the topmost graphic that takes the pointer there, or null. For a tap that `ignored` passes on,
    /// nothing within that counts, and no `Blocker` does.
    Node* HitTest(Vec2 screenPoint, const Node* ignored = nullptr) const;
    bool IsPointerOverUi() const;
    /// The node whose handlers a tap there would reach, or null.
    Node* PressTargetAt(Vec2 screenPoint) const;
    /// Gives a click to the handlers at or above `node`, as a layer does that lets a tap through.
    void SendClick(Node& node, const PointerEvent& event);
    /// As a layer does that lets a swipe through: the press handlers at or above `node` hear the press go down and
    /// come up, and its hover handlers every move between, as if nothing lay over it.
    void SendPointerDown(Node& node, const PointerEvent& event);
    void SendPointerMove(Node& node, const PointerEvent& event);
    void SendPointerUp(Node& node, const PointerEvent& event);

private:
    void OnMoved(Vec2 position);
    void OnPressed(Vec2 position);
    void OnReleased(Vec2 position);
    void OnWheelTurned(float notches);
    void LetGo();
    void BeginDragIfFar();
    void Hover(Node* hit);

    World& _world;
    PointerEvent _event;
    Handle<Node> _hit;
    Handle<Node> _pressed;
    Handle<Node> _dragged;
    std::vector<Handle<Node>> _hovered;
};

} // namespace Engine

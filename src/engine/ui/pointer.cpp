// Follows a press from the graphic under it to its handlers, through hovering, dragging and release.
#include "engine/ui/pointer.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "helmsa/logger.h"

#include <ranges>

namespace Engine {
namespace {

/// As a fraction of the screen's width.
constexpr float DragThreshold = 0.015f;

// The list holds owning pointers and is complete before anyone is called, so a handler that
// removes components cannot break the loop in `Send`. A null node gives an empty list.
template <class Handler>
std::vector<std::shared_ptr<Handler>> HandlersOn(const Node* node) {
    std::vector<std::shared_ptr<Handler>> handlers;
    if (node)
        for (const auto& component : node->Components())
            if (auto handler = std::dynamic_pointer_cast<Handler>(component);
                handler && component->IsActiveAndEnabled())
                handlers.push_back(std::move(handler));
    return handlers;
}

// Starts with `node` itself and climbs. A node without such handlers has an empty list, for which
// `none_of` is true, so it is passed over; past the root the result is null.
template <class Handler>
Node* NearestWith(Node* node, auto accepts) {
    while (node && std::ranges::none_of(HandlersOn<Handler>(node), accepts))
        node = node->Parent();
    return node;
}

template <class Handler>
Node* NearestWith(Node* node) {
    return NearestWith<Handler>(node, [](const auto&) { return true; });
}

template <class Handler, class Parameter, class Argument>
void Send(const Node* node, void (Handler::*method)(Parameter), const Argument& argument) {
    for (const auto& handler : HandlersOn<Handler>(node))
        Helmsa::Logger::Guard([&] { (*handler.*method)(argument); });
}

} // namespace

PointerRouter::PointerRouter(World& world) : _world(world) {
    Input& input = world.Get<Input>();
    input.Moved.Add(this, &PointerRouter::OnMoved);
    input.Pressed.Add(this, &PointerRouter::OnPressed);
    input.Released.Add(this, &PointerRouter::OnReleased);
    input.Cancelled.Add(this, &PointerRouter::LetGo);
    input.WheelTurned.Add(this, &PointerRouter::OnWheelTurned);
}

Node* PointerRouter::HitTest(Vec2 screenPoint, const Node* ignored) const {
    // The canvas that comes last in `All()` is asked first, and the first hit ends the search.
    for (const Canvas* canvas : _world.Get<Canvases>().All() | std::views::reverse)
        if (Node* hit = canvas->HitTest(screenPoint, ignored))
            return hit;
    return nullptr;
}

bool PointerRouter::IsPointerOverUi() const {
    return HitTest(_event.Position) != nullptr;
}

Node* PointerRouter::PressTargetAt(Vec2 screenPoint) const {
    return NearestWith<IPressHandler>(HitTest(screenPoint));
}

// This and the three senders below leave the router's own press, drag and hover state as it is.
void PointerRouter::SendClick(Node& node, const PointerEvent& event) {
    Send(NearestWith<IPressHandler>(&node), &IPressHandler::OnPointerClick, event);
}

void PointerRouter::SendPointerDown(Node& node, const PointerEvent& event) {
    Send(NearestWith<IPressHandler>(&node), &IPressHandler::OnPointerDown, event);
}

void PointerRouter::SendPointerMove(Node& node, const PointerEvent& event) {
    // `NearestWith` begins at the node it is given, so the next search has to start from the
    // parent or it would find the same node forever.
    for (Node* each = NearestWith<IHoverHandler>(&node); each; each = NearestWith<IHoverHandler>(each->Parent()))
        Send(each, &IHoverHandler::OnPointerMove, event);
}

void PointerRouter::SendPointerUp(Node& node, const PointerEvent& event) {
    Send(NearestWith<IPressHandler>(&node), &IPressHandler::OnPointerUp, event);
}

void PointerRouter::OnMoved(Vec2 position) {
    // Has to come before `Position` is overwritten, or the delta would be zero.
    _event.Delta = position - _event.Position;
    _event.Position = position;
    // A press sets `_hit`; without one a move only hovers. If no handler takes the drag,
    // `_dragged` stays null and the next move tries again. The move that begins a drag sends
    // `OnBeginDrag` and then `OnDrag`.
    Hover(HitTest(position));
    if (_hit && !_dragged)
        BeginDragIfFar();
    Send(_dragged.Get(), &IDragHandler::OnDrag, _event);
}

void PointerRouter::OnPressed(Vec2 position) {
    // `Delta` is left out and so returns to zero.
    _event = {position, position};
    _hit = HitTest(position);
    Hover(_hit.Get());
    _pressed = NearestWith<IPressHandler>(_hit.Get());
    Send(_pressed.Get(), &IPressHandler::OnPointerDown, _event);
}

void PointerRouter::OnReleased(Vec2 position) {
    Node* hit = HitTest(position);
    // A button shrinks when it is pressed: a pointer that has not moved still clicks it.
    const bool hasStayed = glm::distance(position, _event.PressPosition) < DragThreshold * _world.ScreenSize().x;
    // Read now because `LetGo` clears `_pressed`. If nothing is pressed, `isClick` may still be
    // true, but sending to null does nothing.
    Node* pressed = _pressed.Get();
    const bool hasSlippedOff = pressed && hasStayed && !ScreenRect(*pressed).Contains(position);
    const bool isClick = hasSlippedOff || NearestWith<IPressHandler>(hit) == pressed;

    if (_dragged)
        Send(NearestWith<IDropHandler>(hit), &IDropHandler::OnDrop, _event);
    // Comes after the drop and before the click, so the order is `OnDrop`, `OnPointerUp`,
    // `OnEndDrag`, `OnPointerClick`.
    LetGo();
    if (isClick)
        Send(pressed, &IPressHandler::OnPointerClick, _event);
}

void PointerRouter::OnWheelTurned(float notches) {
    Send(NearestWith<IWheelHandler>(HitTest(_event.Position)), &IWheelHandler::OnWheel, notches);
}

// Also runs when input is cancelled, which ends a press without a click. Each handle is emptied
// before its handlers are called, so one that leads back here does not get the same event twice.
void PointerRouter::LetGo() {
    _hit = nullptr;
    Send(std::exchange(_pressed, nullptr).Get(), &IPressHandler::OnPointerUp, _event);
    Send(std::exchange(_dragged, nullptr).Get(), &IDragHandler::OnEndDrag, _event);
}

void PointerRouter::BeginDragIfFar() {
    // Measured from the press, not from the last move. On a screen 1000 pixels wide the threshold
    // is 15: a travel of (12, 10) is about 15.6 long and starts a horizontal drag. Equal parts
    // count as vertical.
    const Vec2 travel = glm::abs(_event.Position - _event.PressPosition);
    if (glm::length(travel) < DragThreshold * _world.ScreenSize().x)
        return;
    const Axis axis = travel.x > travel.y ? Axis::Horizontal : Axis::Vertical;
    _dragged = NearestWith<IDragHandler>(_hit.Get(), [axis](const auto& handler) { return handler->TakesDrag(axis); });
    // A drag taken by another node ends the press, so its release clicks nothing there. A node
    // that takes the drag of its own press stays pressed and can still be clicked.
    if (_dragged && _dragged != _pressed)
        Send(std::exchange(_pressed, nullptr).Get(), &IPressHandler::OnPointerUp, _event);
    Send(_dragged.Get(), &IDragHandler::OnBeginDrag, _event);
}

void PointerRouter::Hover(Node* hit) {
    std::vector<Handle<Node>> hovered;
    for (Node* node = NearestWith<IHoverHandler>(hit); node; node = NearestWith<IHoverHandler>(node->Parent()))
        hovered.emplace_back(node);
    // `_hovered` is up to date before any handler runs, and both loops walk local lists, so a
    // handler that causes another `Hover` does not disturb them. Exits go out before enters,
    // innermost node first; a null hit leaves every node.
    const auto before = std::exchange(_hovered, hovered);
    for (const Handle<Node>& node : before)
        if (std::ranges::find(hovered, node) == hovered.end())
            Send(node.Get(), &IHoverHandler::OnPointerExit, _event);
    for (const Handle<Node>& node : hovered) {
        const bool isNew = std::ranges::find(before, node) == before.end();
        Send(node.Get(), isNew ? &IHoverHandler::OnPointerEnter : &IHoverHandler::OnPointerMove, _event);
    }
}

} // namespace Engine

// The feel of scrolling: following the finger, coasting, and the rubber band at the ends.
#include "engine/ui/controls/scroll_view.h"

#include "engine/ui/canvas.h"

namespace Engine {
namespace {

/// The part of its speed that coasting content keeps after a second.
constexpr float SpeedKeptASecond = 0.135f;
constexpr float SlowestCoast = 5;
/// How fast, per second, the spring closes and the measured speed of a drag follows the finger.
constexpr float SpringRate = 14;
constexpr float SpeedTracking = 20;
constexpr float RubberBandGive = 0.55f;
constexpr float SnapDistance = 0.25f;
constexpr float WheelStep = 160;

/// How far content follows a pull beyond its end: never as much as the viewport.
float RubberBand(float pull, float viewSize) {
    if (viewSize <= 0)
        return 0;
    return std::copysign(viewSize * (1 - 1 / (std::abs(pull) * RubberBandGive / viewSize + 1)), pull);
}

} // namespace

float ScrollView::NormalizedPosition() const {
    const Range travel = Travel();
    if (travel.High == travel.Low)
        return Position() < travel.Low - SnapDistance ? 1 : 0;
    return (travel.High - Position()) / (travel.High - travel.Low);
}

void ScrollView::SetNormalizedPosition(float position) {
    const Range travel = Travel();
    StopMovement();
    MoveTo(glm::mix(travel.High, travel.Low, position));
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    _isDragging = true;
    _pull = 0;
    StopMovement();
    DragBegan();
}

// `_pull` is the finger's travel that the content has not followed. Nothing else is remembered, so that the content
// may be moved or resized in the middle of a drag, as a recycling list does.
void ScrollView::OnDrag(const PointerEvent& event) {
    const auto to = ScreenToLocal(Viewport(), event.Position);
    const auto from = ScreenToLocal(Viewport(), event.Position - event.Delta);
    if (!_isDragging || !to || !from)
        return;
    const int at = int(Direction());
    const Range travel = Travel();
    const float wanted = Position() + _pull + (*to - *from)[at];
    const float inside = std::clamp(wanted, travel.Low, travel.High);
    const float position = inside + (_elastic ? RubberBand(wanted - inside, Viewport().Size()[at]) : 0);
    _pull = wanted - position;
    _dragged += position - Position();
    MoveTo(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    if (std::exchange(_isDragging, false))
        DragEnded();
}

void ScrollView::OnWheel(float notches) {
    if (!_scrollable || _isDragging)
        return;
    const Range travel = Travel();
    StopMovement();
    MoveTo(std::clamp(Position() + (_horizontal ? notches : -notches) * WheelStep, travel.Low, travel.High));
}

void ScrollView::OnDisabled() {
    _isDragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate(float deltaTime) {
    if (!_content || deltaTime <= 0)
        return;
    float& speed = _velocity[int(Direction())];
    if (!_isDragging)
        Coast(deltaTime);
    else if (_inertia)
        speed = glm::mix(speed, _dragged / deltaTime, std::min(SpeedTracking * deltaTime, 1.0f));
    _dragged = 0;
    ReportChange();
}

ScrollView::Range ScrollView::Travel() const {
    const int at = int(Direction());
    const Node& content = _content;
    const float size = content.Size()[at] * content.LocalScale()[at];
    const float pivot = content.Pivot()[at];
    const float excess = size - Viewport().Size()[at];
    const float high = Viewport().LocalRect().Min[at] + size * pivot;
    // Content that is smaller than the viewport rests where its pivot says.
    return excess > 0 ? Range{high - excess, high} : Range{high - excess * pivot, high - excess * pivot};
}

float ScrollView::Position() const {
    return _content->LocalPosition()[int(Direction())];
}

void ScrollView::MoveTo(float position) {
    Vec3 local = _content->LocalPosition();
    local[int(Direction())] = position;
    _content->SetLocalPosition(local);
}

void ScrollView::Coast(float deltaTime) {
    float& speed = _velocity[int(Direction())];
    const Range travel = Travel();
    const float end = std::clamp(Position(), travel.Low, travel.High);
    const float overshoot = Position() - end;
    if (overshoot == 0) {
        speed = std::abs(speed) < SlowestCoast ? 0 : speed * std::pow(SpeedKeptASecond, deltaTime);
        if (speed != 0) {
            const float next = Position() + speed * deltaTime;
            MoveTo(_elastic ? next : std::clamp(next, travel.Low, travel.High));
        }
    } else if (!_elastic || (std::abs(overshoot) < SnapDistance && std::abs(speed) < SlowestCoast)) {
        speed = 0;
        MoveTo(end);
    } else {
        // One exact step of a critically damped spring.
        const float decay = std::exp(-SpringRate * deltaTime);
        const float drive = (speed + SpringRate * overshoot) * deltaTime;
        speed = (speed - SpringRate * drive) * decay;
        MoveTo(end + (overshoot + drive) * decay);
    }
}

void ScrollView::ReportChange() {
    const Range travel = Travel();
    const bool hasMoved = std::exchange(_lastPosition, Position()) != Position();
    const bool hasResized = std::exchange(_lastTravel, travel.High - travel.Low) != travel.High - travel.Low;
    if (hasMoved || hasResized)
        Scrolled(NormalizedPosition());
}

} // namespace Engine

// Shows a slider's value and takes it from the pointer.
#include "engine/ui/controls/slider.h"

#include "engine/ui/canvas.h"

namespace Engine {
namespace {

// Keeps a value within its range and shows it through the anchors of the fill and the handle.
// Direct sets, range changes and drags all reach SetValueWithoutNotify, which clamps and calls
// Show. SetValue adds the event, and only if the clamped value differs.
void AnchorBetween(Node& node, Axis axis, float from, float to) {
    Vec2 min = node.AnchorMin(), max = node.AnchorMax();
    min[int(axis)] = from;
    max[int(axis)] = to;
    node.SetAnchors(min, max);
}

} // namespace

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before)
        ValueChanged(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN becomes the minimum. In a reversed range the minimum wins: for 5 to 3, a value of 4
    // gives 3, then 5.
    _value = std::isnan(value) ? *_min : std::max(*_min, std::min(value, *_max));
    Show();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0;
}

bool Slider::TakesPointer(Vec2 point) const {
    return _draggable && GetNode().LocalRect().Contains(point);
}

void Slider::OnDrag(const PointerEvent& event) {
    // The handle is anchored within its parent, so the pointer is measured there too.
    const Node& track = _handle ? *_handle->Parent() : GetNode();
    const int at = int(Direction());
    if (const auto point = ScreenToLocal(track, event.Position); _draggable && point && track.Size()[at] > 0)
        SetNormalizedValue((*point - track.LocalRect().Min)[at] / track.Size()[at]);
}

void Slider::Show() {
    if (_fill)
        AnchorBetween(*_fill, Direction(), 0, NormalizedValue());
    if (_handle)
        AnchorBetween(*_handle, Direction(), NormalizedValue(), NormalizedValue());
}

} // namespace Engine

// A value along a bar: a progress bar, or, when it is made draggable, a control.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace Engine {

/// Anchors its `fill` node from the start of that node's parent to the value, and its `handle` at the value.
class Slider : public CanvasElement, public IPressHandler, public IDragHandler {
public:
    float Value() const { return _value; }
    /// Kept within the range.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    void SetMaxValue(float max) { SetRange(_min, max); }
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction) { SetValue(glm::mix(*_min, *_max, fraction)); }

    Helmsa::Event<float> ValueChanged;

    bool TakesPointer(Vec2 point) const override;
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    bool TakesDrag(Axis axis) const override { return _draggable && axis == Direction(); }
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnCreated() override { SetValueWithoutNotify(_value); }
    void OnFieldChanged() override { SetValueWithoutNotify(_value); }

private:
    Axis Direction() const { return _vertical ? Axis::Vertical : Axis::Horizontal; }
    void Show();

    Param<float> _value{this, "value"};
    Param<float> _min{this, "min"};
    Param<float> _max{this, "max", 1};
    Param<bool> _vertical{this, "vertical"};
    Param<bool> _draggable{this, "draggable"};
    OptionalRef<Node> _fill{this, "fill"};
    OptionalRef<Node> _handle{this, "handle"};
};

} // namespace Engine

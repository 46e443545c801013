// Sizes a node by its content or by an aspect ratio.
#include "engine/ui/layout/fitters.h"

namespace Engine {

// Sizes a node in the `FitSelf` step of a layout pass, either from what its content asks for or
// from a ratio of width to height. Content sizes come from `MeasureNode`, and `FittedSize` can be
// asked without resizing, so a group can plan with them in advance.
bool ContentFitter::FitsContent(Axis axis) const {
    return _fit != (axis == Axis::Horizontal ? FitAxes::Height : FitAxes::Width);
}

void ContentFitter::FitSelf(Axis axis) {
    if (FitsContent(axis))
        GetNode().SetSize(axis, FittedSize(axis));
}

float ContentFitter::FittedSize(Axis axis) const {
    const LayoutSize asked = MeasureNode(GetNode(), axis);
    const float size = std::max(asked.Min.value_or(0), asked.Preferred.value_or(0));
    // The maximum width wins even over the minimum: a minimum of 120, a preferred 200 and a
    // maximum of 150 give 150.
    return axis == Axis::Horizontal ? std::min(size, _maxWidth->value_or(size)) : size;
}

void Parse(std::string_view text, World&, AspectMode& value) {
    constexpr std::string_view Names[] = {"none", "width", "height", "fit", "envelope"};
    const auto* name = std::ranges::find(Names, text);
    if (name == std::end(Names))
        ThrowExpected("none, width, height, fit or envelope", text);
    // The position in `Names` becomes the enum value, so both must keep the same order.
    value = AspectMode(name - Names);
}

void AspectFitter::SetMode(AspectMode mode) {
    _mode = mode;
    Invalidate();
}

void AspectFitter::SetAspectRatio(float ratio) {
    _ratio = ratio;
    Invalidate();
}

void AspectFitter::FitSelf(Axis) {
    Node& node = GetNode();
    if (_mode == AspectMode::None || _ratio <= 0 || !node.Parent())
        return;
    if (_mode == AspectMode::WidthControlsHeight)
        return node.SetSize(Axis::Vertical, node.Size().x / _ratio);
    if (_mode == AspectMode::HeightControlsWidth)
        return node.SetSize(Axis::Horizontal, node.Size().y * _ratio);

    // Stretched, the node hears of every change in its parent's size.
    const Vec2 room = node.Parent()->Size();
    const float heightAtFullWidth = room.x / _ratio;
    // In a parent of 400 by 300 with ratio 2, the full width needs a height of 200. Fitting takes
    // min(300, 200), so 400 by 200; enveloping takes max(300, 200), so 600 by 300.
    const float height =
        _mode == AspectMode::FitInParent ? std::min(room.y, heightAtFullWidth) : std::max(room.y, heightAtFullWidth);
    node.SetAnchors({0, 0}, {1, 1});
    node.SetAnchoredPosition({0, 0});
    node.SetSize({height * _ratio, height});
}

} // namespace Engine

// A line ends where its next child would not fit.
#include "engine/ui/layout/flow.h"

namespace Engine {

// Fills lines greedily with the children at the node's present width, then stacks the lines from
// the top. Measuring and arranging each break the lines anew, so they agree only while the width
// and the children's sizes hold still. No width is asked for, since the breaks depend on the width
// given.
std::vector<Flow::Line> Flow::BreakIntoLines() const {
    const float room = GetNode().Size().x - Padding().Total().x;
    std::vector<Line> lines;
    for (Node* item : Items()) {
        // A new line starts at minus one spacing, which its first item cancels: with spacing 10,
        // items of 50 and 30 make 50, then 90. An item wider than the room still gets a line.
        if (lines.empty() || lines.back().Size.x + _spacing->x + item->Size().x > room)
            lines.push_back({.Size = {-_spacing->x, 0}});
        Line& line = lines.back();
        line.Items.push_back(item);
        line.Size = {line.Size.x + _spacing->x + item->Size().x, std::max(line.Size.y, item->Size().y)};
    }
    return lines;
}

LayoutSize Flow::Measure(Axis axis) {
    if (axis == Axis::Horizontal)
        return {};
    float height = -_spacing->y;
    for (const Line& line : BreakIntoLines())
        height += _spacing->y + line.Size.y;
    return {.Preferred = std::max(height, 0.0f) + Padding().Total().y};
}

void Flow::ArrangeChildren(Axis axis) {
    // `StartOffset` allows for the padding itself, so it is taken off the measured height here.
    float top = StartOffset(Axis::Vertical, *Measure(Axis::Vertical).Preferred - Padding().Total().y);
    for (const Line& line : BreakIntoLines()) {
        float left = StartOffset(Axis::Horizontal, line.Size.x);
        for (Node* item : line.Items) {
            Place(*item, axis, axis == Axis::Horizontal ? left : top, item->Size()[int(axis)]);
            left += item->Size().x + _spacing->x;
        }
        top += line.Size.y + _spacing->y;
    }
}

} // namespace Engine

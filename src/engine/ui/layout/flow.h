// A group that sets children of different sizes in lines, as words are set in a text.
#pragma once

#include "engine/ui/layout/groups.h"

namespace Engine {

/// Children keep their sizes. Each line is as high as its highest child, and is aligned by itself.
class Flow : public LayoutGroup {
public:
    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

private:
    struct Line {
        std::vector<Node*> Items;
        Vec2 Size{0};
    };

    std::vector<Line> BreakIntoLines() const;

    Param<Vec2> _spacing{this, "spacing", Vec2{0}};
};

} // namespace Engine

// Components that place their node's active children: in a row, a column or a grid.
#pragma once

#include "engine/ui/layout/layout.h"

namespace Engine {

class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    const Insets& Padding() const { return _padding; }
    void SetPadding(Insets padding);
    /// Where the children gather when there is room to spare.
    Alignment ChildAlignment() const { return _align; }
    void SetChildAlignment(Alignment alignment);

    int LayoutPriority() const override { return 1; }

protected:
    /// The children that the group places, in order.
    std::vector<Node*> Items() const;
    /// `offset` runs from the left or the top edge of the group's rectangle.
    void Place(Node& child, Axis axis, float offset, float size) const;
    /// The offset at which content of that size begins.
    float StartOffset(Axis axis, float contentSize) const;

private:
    Param<Insets> _padding{this, "padding"};
    Param<Alignment> _align{this, "align"};
};

/// A child keeps its own size, except along an axis on which it is stretched. Across the line it then fills the
/// group; along it, it gets what it asks for, or a share of the spare room if it asks for nothing.
class LineLayout : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);

    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

protected:
    explicit LineLayout(Axis direction) : _direction(direction) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis _direction;
    Param<float> _spacing{this, "spacing"};
    Param<bool> _reverse{this, "reverse"};
};

class Row : public LineLayout {
public:
    Row() : LineLayout(Axis::Horizontal) {}
};

class Column : public LineLayout {
public:
    Column() : LineLayout(Axis::Vertical) {}
};

/// Equal cells, filled from the top left. A last row that is not full is aligned like the whole.
class Grid : public LayoutGroup {
public:
    Vec2 CellSize() const { return _cell; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing);
    /// 0 takes as many as fit.
    void SetColumns(int columns);
    bool HasFixedColumns() const { return _columns > 0; }
    int ColumnCount() const;

    LayoutSize Measure(Axis axis) override;
    void ArrangeChildren(Axis axis) override;

private:
    float Span(Axis axis, int cells) const;

    Param<Vec2> _cell{this, "cell", Vec2{100}};
    Param<Vec2> _spacing{this, "spacing", Vec2{0}};
    Param<int> _columns{this, "columns"};
};

} // namespace Engine

// The arithmetic of rows, columns and grids.
#include "engine/ui/layout/groups.h"

#include "engine/ui/layout/fitters.h"

namespace Engine {
namespace {

/// What a child of a line asks for.
struct Claim {
    float Min = 0;
    float Preferred = 0;
    // A weight, not a length: 90 to spare over weights 1 and 2 gives 30 and 60.
    float Flexible = 0;
    /// The group decides its size.
    bool IsElastic = false;
};

// Works out what a child takes in a line, from the first case that applies: an enabled fitter, a
// stretched axis, or the child's own size with its `LayoutElement` on top.
Claim ClaimOf(const Node& child, Axis axis) {
    if (const auto* fitter = child.Get<ContentFitter>(); fitter && fitter->IsEnabled() && fitter->FitsContent(axis)) {
        // A parent is arranged before its children fit themselves, so the child's present size may
        // be out of date; this asks for the size that the fitter is going to set. Minimum and
        // preferred are equal, so the line cannot squeeze it.
        const float size = fitter->FittedSize(axis);
        return {size, size};
    }
    if (child.IsStretched(axis)) {
        const LayoutSize asked = MeasureNode(child, axis);
        const float min = asked.Min.value_or(0);
        // With no flexible figure, a child that has no preferred size either gets weight 1, and
        // one that has a preferred size gets 0.
        return {min, std::max(min, asked.Preferred.value_or(0)), asked.Flexible.value_or(!asked.Preferred), true};
    }
    auto* element = child.Get<LayoutElement>();
    const LayoutSize asked = element && element->IsEnabled() ? element->Measure(axis) : LayoutSize{};
    // A child that only asks for a share starts from 0; otherwise its present size stands in for a
    // missing preferred one.
    const float size = asked.Preferred.value_or(asked.Flexible ? 0 : child.Size()[int(axis)]);
    // Without an explicit minimum the size is its own minimum, so a child 80 wide with no element
    // claims 80 and 80 and never shrinks.
    return {asked.Min.value_or(size), std::max(size, asked.Min.value_or(0)), asked.Flexible.value_or(0)};
}

/// How far from the left or the top the alignment lies.
float FractionFromStart(Alignment alignment, Axis axis) {
    // The vertical fraction counts from the bottom while offsets run from the top, hence the
    // reversal.
    return axis == Axis::Horizontal ? alignment.Fraction.x : 1 - alignment.Fraction.y;
}

} // namespace

void LayoutGroup::SetPadding(Insets padding) {
    _padding = padding;
    Invalidate();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    _align = alignment;
    Invalidate();
}

std::vector<Node*> LayoutGroup::Items() const {
    std::vector<Node*> items;
    for (const auto& child : GetNode().Children()) {
        const auto* element = child->Get<LayoutElement>();
        if (child->IsActiveSelf() && !(element && element->IsIgnored()))
            items.push_back(child.get());
    }
    return items;
}

void LayoutGroup::Place(Node& child, Axis axis, float offset, float size) const {
    const int at = int(axis);
    const Rect rect = GetNode().LocalRect();
    // Local y grows upwards. With the top edge at 50, an offset of 10 and a size of 20, the low
    // edge is 20, and a pivot of 0.5 puts the child at 30.
    const float lowEdge = axis == Axis::Horizontal ? rect.Min.x + offset : rect.Max.y - offset - size;
    child.SetSize(axis, size);
    Vec3 position = child.LocalPosition();
    position[at] = lowEdge + size * child.Pivot()[at];
    child.SetLocalPosition(position);
}

float LayoutGroup::StartOffset(Axis axis, float contentSize) const {
    // In a node of 200 with padding 10 on both sides, content of 100 leaves 80 to spare; centred,
    // it starts at 10 + 40 = 50. Content that is too big makes this negative and sticks out
    // according to the alignment.
    const float spare = (GetNode().Size() - _padding->Total())[int(axis)] - contentSize;
    return (axis == Axis::Horizontal ? _padding->Left : _padding->Top) + spare * FractionFromStart(_align, axis);
}

void LineLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    Invalidate();
}

LayoutSize LineLayout::Measure(Axis axis) {
    const std::vector<Node*> items = Items();
    const bool isAlong = axis == _direction;
    float min = 0, preferred = 0;
    for (const Node* item : items) {
        const Claim claim = ClaimOf(*item, axis);
        // Along the line the claims add up; across it the largest one counts.
        min = isAlong ? min + claim.Min : std::max(min, claim.Min);
        preferred = isAlong ? preferred + claim.Preferred : std::max(preferred, claim.Preferred);
    }
    // The test for an empty line matters, as the unsigned `size() - 1` would wrap around.
    const float gaps = isAlong && !items.empty() ? _spacing * float(items.size() - 1) : 0;
    const float fixed = Padding().Total()[int(axis)] + gaps;
    return {min + fixed, preferred + fixed};
}

void LineLayout::ArrangeChildren(Axis axis) {
    if (axis == _direction)
        ArrangeAlong();
    else
        ArrangeAcross(axis);
}

void LineLayout::ArrangeAlong() {
    std::vector<Node*> items = Items();
    if (_reverse)
        std::ranges::reverse(items);
    std::vector<Claim> claims;
    Claim total;
    for (const Node* item : items) {
        const Claim& claim = claims.emplace_back(ClaimOf(*item, _direction));
        total = {total.Min + claim.Min, total.Preferred + claim.Preferred, total.Flexible + claim.Flexible};
    }

    const float gaps = _spacing * (float(items.size()) - 1);
    const float spare = (GetNode().Size() - Padding().Total())[int(_direction)] - gaps - total.Preferred;
    const float slack = total.Preferred - total.Min;
    // How far the children go from preferred to minimum. Preferred sizes of 150 and 100 with
    // minimums of 100 and 50 in a room of 200 lack 50 out of a slack of 100, so 0.5 makes them 125
    // and 75. The cap at 1 keeps the minimums, and the line then overflows.
    const float squeeze = spare < 0 && slack > 0 ? std::min(-spare / slack, 1.0f) : 0;
    const float share = spare > 0 && total.Flexible > 0 ? spare / total.Flexible : 0;
    const auto sizeOf = [&](const Claim& claim) {
        return glm::mix(claim.Preferred, claim.Min, squeeze) + claim.Flexible * share;
    };

    // `sizeOf` is linear in the claim, so the total claim yields the sum of the children's sizes.
    float offset = StartOffset(_direction, sizeOf(total) + gaps);
    for (std::size_t index = 0; index < items.size(); ++index) {
        Place(*items[index], _direction, offset, sizeOf(claims[index]));
        offset += sizeOf(claims[index]) + _spacing;
    }
}

void LineLayout::ArrangeAcross(Axis axis) {
    const float room = (GetNode().Size() - Padding().Total())[int(axis)];
    for (Node* item : Items()) {
        const Claim claim = ClaimOf(*item, axis);
        // Nothing is squeezed across the line: a child either fills the room or keeps its
        // preferred size and is aligned.
        const float size = claim.IsElastic || claim.Flexible > 0 ? room : claim.Preferred;
        Place(*item, axis, StartOffset(axis, size), size);
    }
}

void Grid::SetCellSize(Vec2 size) {
    _cell = size;
    Invalidate();
}

void Grid::SetSpacing(Vec2 spacing) {
    _spacing = spacing;
    Invalidate();
}

void Grid::SetColumns(int columns) {
    _columns = columns;
    Invalidate();
}

int Grid::ColumnCount() const {
    constexpr float Tolerance = 0.01f;
    if (_columns > 0)
        return _columns;
    // One spacing is added because n cells have only n - 1 gaps: a room of 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3. The tolerance keeps rounding from losing a column that
    // fits exactly.
    const float room = GetNode().Size().x - Padding().Total().x + _spacing->x + Tolerance;
    // The divisor is at least 1, so cells without a size cannot divide by zero, and there is at
    // least one column.
    return std::max(1, int(room / std::max(_cell->x + _spacing->x, 1.0f)));
}

LayoutSize Grid::Measure(Axis axis) {
    const int count = int(Items().size());
    // Rounds up, so 7 items in 3 columns take 3 rows. Without fixed columns this depends on the
    // present width.
    const int rows = (count + ColumnCount() - 1) / ColumnCount();
    // Without fixed columns the grid asks for the width of all its items in one row.
    const int columns = _columns > 0 ? std::min(count, *_columns) : count;
    const float size = Span(axis, axis == Axis::Horizontal ? columns : rows) + Padding().Total()[int(axis)];
    return {.Preferred = size};
}

void Grid::ArrangeChildren(Axis axis) {
    const std::vector<Node*> items = Items();
    const int count = int(items.size());
    const int columns = ColumnCount();
    const float cell = CellSize()[int(axis)];
    for (int index = 0; index < count; ++index) {
        const int row = index / columns;
        const bool isHorizontal = axis == Axis::Horizontal;
        // Across, the cells of this item's own row, so 7 items in 3 columns leave 1 for the last
        // row; down, the number of rows.
        const int cells = isHorizontal ? std::min(columns, count - row * columns) : (count + columns - 1) / columns;
        const float offset = float(isHorizontal ? index % columns : row) * (cell + Spacing()[int(axis)]);
        Place(*items[index], axis, StartOffset(axis, Span(axis, cells)) + offset, cell);
    }
}

float Grid::Span(Axis axis, int cells) const {
    // No cells means no gap to take off, or an empty grid would get a negative size.
    return cells > 0 ? float(cells) * (CellSize() + Spacing())[int(axis)] - Spacing()[int(axis)] : 0;
}

} // namespace Engine

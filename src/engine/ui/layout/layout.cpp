// Decides what must be laid out, and runs the controllers over it.
#include "engine/ui/layout/layout.h"

#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Laying out may invalidate something else; controllers that never agree are left until the next frame.
constexpr int MostPassesInAFrame = 4;

template <class T>
void ForEachEnabled(const Node& node, auto action) {
    // Goes by index and reads the count each time, so components added by the action leave no
    // dangling iterator.
    for (std::size_t index = 0; index < node.Components().size(); ++index)
        if (Component& component = *node.Components()[index]; component.IsEnabled())
            if (auto* match = dynamic_cast<T*>(&component))
                action(*match);
}

bool IsControlled(const Node* node) {
    return node && node->Get<LayoutController>();
}

void LayOut(Node& node, Axis axis) {
    // The node takes its own size before it places its children, and both come before the children
    // are visited, so each level works within the size that its parent has given it.
    ForEachEnabled<LayoutController>(node, [axis](LayoutController& controller) { controller.FitSelf(axis); });
    ForEachEnabled<LayoutController>(node, [axis](LayoutController& controller) { controller.ArrangeChildren(axis); });
    for (int index = 0; index < node.ChildCount(); ++index)
        if (node.Child(index).IsActiveSelf())
            LayOut(node.Child(index), axis);
}

/// One figure of a `LayoutSize`, as the elements of a node vote on it.
struct Vote {
    std::optional<float> Value;
    int Priority = 0;

    void Cast(std::optional<float> value, int priority) {
        // The higher priority wins, and between equals the larger value. A group's 50 at priority
        // 1 beats a label's 80 at priority 0, while two labels asking for 30 and 50 give 50.
        if (value && (!Value || std::pair(priority, *value) > std::pair(Priority, *Value)))
            *this = {value, priority};
    }
};

} // namespace

void LayoutController::Invalidate() {
    InvalidateLayout(GetNode());
}

void InvalidateLayout(Node& node) {
    // A change of size can travel up through every controlled parent, so the topmost node of that
    // unbroken chain is what gets queued.
    Node* top = &node;
    while (IsControlled(top->Parent()))
        top = top->Parent();
    if (!top->IsActive() || !IsControlled(top))
        return;
    auto& queue = node.GetWorld().Get<LayoutQueue>();
    // Resizing and placing during a rebuild report changes too; those inside the tree being laid
    // out are dropped, or it would queue itself again and again.
    const bool isBeingLaidOut = queue._rebuilding && top->IsWithin(*queue._rebuilding);
    if (!isBeingLaidOut && std::ranges::find(queue._waiting, top, &Handle<Node>::Get) == queue._waiting.end())
        queue._waiting.emplace_back(top);
}

void RebuildLayout(Node& node) {
    auto& queue = node.GetWorld().Get<LayoutQueue>();
    // The outer node is put back on leaving, even by an exception, so that one rebuild can run
    // inside another.
    const Helmsa::ScopeExit restore(
        [&, outer = std::exchange(queue._rebuilding, &node)] { queue._rebuilding = outer; });
    // Whatever waits inside this tree is about to be laid out with it.
    std::erase_if(queue._waiting, [&](const Handle<Node>& waiting) { return waiting->IsWithin(node); });
    ++queue._rebuildCount;
    // Widths go through the whole tree first, since the height of wrapped text or of a flow
    // depends on them.
    LayOut(node, Axis::Horizontal);
    LayOut(node, Axis::Vertical);
}

LayoutSize MeasureNode(const Node& node, Axis axis) {
    Vote min, preferred, flexible;
    ForEachEnabled<ILayoutElement>(node, [&](ILayoutElement& element) {
        // Minimum, preferred and flexible are voted on separately, so each may come from a
        // different element.
        const LayoutSize size = element.Measure(axis);
        min.Cast(size.Min, element.LayoutPriority());
        preferred.Cast(size.Preferred, element.LayoutPriority());
        flexible.Cast(size.Flexible, element.LayoutPriority());
    });
    return {min.Value, preferred.Value, flexible.Value};
}

LayoutQueue::LayoutQueue(World& world) {
    world.GetScheduler().Settle.Add(this, &LayoutQueue::Flush);
}

void LayoutQueue::Flush() {
    // Every pass walks a copy, because rebuilding changes the queue. A node that an earlier
    // rebuild already took out fails the erase and is skipped, and what still waits after the last
    // pass stays queued.
    for (int pass = 0; pass < MostPassesInAFrame && !_waiting.empty(); ++pass)
        for (const Handle<Node>& node : std::vector(_waiting))
            if (std::erase(_waiting, node) > 0 && node)
                RebuildLayout(*node);
}

void LayoutElement::SetIgnored(bool isIgnored) {
    _ignoreLayout = isIgnored;
    InvalidateLayout(GetNode());
}

// A wish that is not set stays empty and leaves that figure to the node's elements of lower
// priority.
LayoutSize LayoutElement::Measure(Axis axis) {
    if (axis == Axis::Horizontal)
        return {*_minWidth, *_preferredWidth, *_flexibleWidth};
    return {*_minHeight, *_preferredHeight, *_flexibleHeight};
}

void LayoutElement::Set(Wish& wish, float value) {
    wish = value;
    InvalidateLayout(GetNode());
}

} // namespace Engine

// Automatic layout. What changed is laid out once, as the frame settles: widths first, then heights.
#pragma once

#include "engine/scene/fields.h"

#include <optional>

namespace Engine {

/// What a component asks for along one axis; none where it has no opinion.
struct LayoutSize {
    std::optional<float> Min;
    std::optional<float> Preferred;
    /// Its share of the room that is left over.
    std::optional<float> Flexible;
};

class ILayoutElement {
public:
    /// Widths are final by the time heights are measured.
    virtual LayoutSize Measure(Axis axis) = 0;
    /// Of the elements on one node, the highest with an opinion holds.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// A component that sizes its own node or places its children. It is run again whenever either changes.
class LayoutController : public Component {
public:
    /// Whether `FitSelf` takes the node's size along that axis from its content.
    virtual bool FitsContent(Axis) const { return false; }
    virtual void FitSelf(Axis) {}
    virtual void ArrangeChildren(Axis) {}

protected:
    void OnEnabled() override { Invalidate(); }
    void OnDisabled() override { Invalidate(); }
    void OnChildrenChanged() override { Invalidate(); }
    void OnRectChanged() override { Invalidate(); }
    void OnChildRectChanged() override { Invalidate(); }
    void OnFieldChanged() override { Invalidate(); }
    void Invalidate();
};

/// Says that what the node asks for has changed.
void InvalidateLayout(Node& node);
/// Lays out the node and everything below it now.
void RebuildLayout(Node& node);
/// What the node's enabled elements ask for together.
LayoutSize MeasureNode(const Node& node, Axis axis);

/// The system that remembers what must be laid out.
class LayoutQueue : public Helmsa::Owner {
public:
    explicit LayoutQueue(World& world);

    /// Lays out everything that waits, now.
    void Flush();
    /// How many trees have been laid out so far.
    std::size_t RebuildCount() const { return _rebuildCount; }

private:
    friend void InvalidateLayout(Node& node);
    friend void RebuildLayout(Node& node);

    std::vector<Handle<Node>> _waiting;
    const Node* _rebuilding = nullptr;
    std::size_t _rebuildCount = 0;
};

/// Overrides what its node asks of a group or a fitter.
class LayoutElement : public Component, public ILayoutElement {
public:
    /// A group leaves an ignored child where it is.
    bool IsIgnored() const { return _ignoreLayout; }
    void SetIgnored(bool isIgnored);
    float PreferredWidth() const { return _preferredWidth->value_or(0); }
    float PreferredHeight() const { return _preferredHeight->value_or(0); }
    void SetPreferredWidth(float width) { Set(_preferredWidth, width); }
    void SetPreferredHeight(float height) { Set(_preferredHeight, height); }
    void SetMinWidth(float width) { Set(_minWidth, width); }
    void SetMinHeight(float height) { Set(_minHeight, height); }
    void SetFlexibleWidth(float share) { Set(_flexibleWidth, share); }
    void SetFlexibleHeight(float share) { Set(_flexibleHeight, share); }

    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return 2; }

private:
    using Wish = Param<std::optional<float>>;

    void OnEnabled() override { InvalidateLayout(GetNode()); }
    void OnDisabled() override { InvalidateLayout(GetNode()); }
    void OnFieldChanged() override { InvalidateLayout(GetNode()); }
    void Set(Wish& wish, float value);

    Param<bool> _ignoreLayout{this, "ignoreLayout"};
    Wish _minWidth{this, "minWidth"};
    Wish _minHeight{this, "minHeight"};
    Wish _preferredWidth{this, "preferredWidth"};
    Wish _preferredHeight{this, "preferredHeight"};
    Wish _flexibleWidth{this, "flexibleWidth"};
    Wish _flexibleHeight{this, "flexibleHeight"};
};

} // namespace Engine

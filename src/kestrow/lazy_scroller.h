// A long list shown with a handful of views, which move to the items that come into sight.
#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/label.h"

namespace Corvantis::Shared::Kestrow {

enum class ScrollerDirection { Top, Bottom, Left, Right };

/// Sits beside a `ScrollView` and runs along its axis. The views are the content's children or, when it has none,
/// copies of the prefab "item". Pulled past an end, it offers to load more.
class LazyScroller final : public Engine::Component, public Engine::IDropHandler {
public:
    /// An item's height, or its width in a horizontal list.
    std::function<int(int index)> OnExtent;
    /// A view is to show that item from now on.
    Helmsa::Event<int, Engine::Node&> OnFill;
    /// The list was pulled far enough past that end, and let go.
    Helmsa::Event<ScrollerDirection> OnPull;

    /// Starts at the first item or, with `isOtherSide`, at the last. An empty list is refused with a warning.
    void InitData(int count, bool isOtherSide = false);
    /// There are now `count` items, of which `newCount` are new at that end. What shows stays where it is.
    void ApplyDataTo(int count, int newCount, ScrollerDirection direction);
    void ScrollTo(int index);
    /// That item was removed.
    void Recycle(int index);
    void RecycleAll();
    /// Replaces the views with new copies. The list is idle until the next `InitData`.
    void RefreshViews(int count);

    bool IsInited() const { return _isInited; }
    int ViewsCount() const { return int(_slots.size()); }
    std::vector<Engine::Node*> GetAllViews() const;
    float NormalizedPosition() const { return _scroll->NormalizedPosition(); }

    void OnDrop(const Engine::PointerEvent& event) override;

private:
    struct Item {
        /// From the start of the content.
        float Offset;
        int Extent;
    };
    struct Slot {
        Engine::Handle<Engine::Node> View;
        std::optional<int> Shown;
    };

    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

    bool IsVertical() const { return _scroll->Direction() == Engine::Axis::Vertical; }
    int Count() const { return int(_items.size()); }
    float ViewportExtent() const;
    float Offset() const;
    void SetOffset(float offset);
    float ContentExtent() const;
    float LastOffset() const;
    /// Of the items from `from` to before `to`, each with the spacing after it.
    float StrideSum(int from, int to) const;

    /// Measures without resizing the content.
    void Measure(int count);
    void ApplyExtent();
    void CreateViews(bool isForceCreate);
    Engine::Node& CopyItem() const;
    /// How far the content has moved, less the spacing before the first item: where the walks stand.
    float WalkOffset() const;
    /// The first item that the walk of a list of even items gives a view. Below 0 before the start.
    int UniformFirstItem() const;
    void Show(int index);
    void Place(Engine::Node& view, const Item& item) const;
    void Put(int slot, int index, std::string name);
    static std::optional<int> ItemNamed(const Engine::Node& view);
    void WalkUneven();

    Engine::Label& AddPullLabel(std::string name, float side);
    void CheckPull();
    bool ShowPull(Engine::Label& label, bool isOffered, float overscroll) const;

    Engine::Ref<Engine::ScrollView> _scroll{this, "scroll"};
    Engine::Prefab _prefab{this, "item", Engine::Prefab::Optional};
    Engine::Param<int> _startPadding{this, "startPadding", 10};
    Engine::Param<int> _endPadding{this, "endPadding", 10};
    Engine::Param<int> _itemSpacing{this, "itemSpacing", 10};
    /// What `ScrollTo` leaves the list moving at.
    Engine::Param<Engine::Vec2> _scrollVelocity{this, "scrollVelocity", {0, 50}};
    Engine::Param<bool> _pullsAtStart{this, "pullsAtStart", true};
    Engine::Param<bool> _pullsAtEnd{this, "pullsAtEnd", true};
    Engine::Param<std::string> _labelStyle{this, "labelStyle", "light_caption"};
    /// A pull shows its label beyond `labelOffset`, and counts beyond `pullValue` times that.
    Engine::Param<float> _labelOffset{this, "labelOffset", 85};
    Engine::Param<float> _pullValue{this, "pullValue", 1.5f};

    std::vector<Item> _items;
    std::vector<Slot> _slots;
    Engine::Handle<Engine::Label> _startLabel;
    Engine::Handle<Engine::Label> _endLabel;
    std::optional<ScrollerDirection> _armedPull;
    float _averageExtent = 0;
    int _extent = 0;
    /// The item that the walk of an uneven list stands on; `ApplyDataTo` and `ScrollTo` start from it too.
    int _previousPosition = -1;
    bool _isComplexList = false;
    bool _isInited = false;
};

} // namespace Corvantis::Shared::Kestrow

// Item i always lives in slot i modulo the number of slots, so scrolling by one item refills exactly one view.
#include "kestrow/lazy_scroller.h"

#include "helmsa/logger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Corvantis::Shared::Kestrow {

using namespace Engine;

namespace {

/// Beyond those that fill the viewport.
constexpr int AddonViewsCount = 4;
constexpr const char* PullKey = "LIST_PULL";
constexpr const char* ReleaseKey = "LIST_RELEASE";

} // namespace

void LazyScroller::OnCreated() {
    _startLabel = AddPullLabel(IsVertical() ? "TopLabel" : "LeftLabel", IsVertical() ? 1 : 0);
    _endLabel = AddPullLabel(IsVertical() ? "BottomLabel" : "RightLabel", IsVertical() ? 0 : 1);
    _scroll->Scrolled.Add(this, &LazyScroller::CheckPull);
    WantUpdate();
}

// The far end lies one whole content past the start, and the scroll view springs back from there to the last item.
void LazyScroller::InitData(int count, bool isOtherSide) {
    if (count < 1)
        return Helmsa::Logger::LogWarning("Can't init empty list!");
    _isInited = true;
    Measure(count);
    ApplyExtent();
    CreateViews(false);
    SetOffset(isOtherSide ? ContentExtent() : 0);
    const int views = ViewsCount();
    const int first = isOtherSide && views <= count ? count - views : 0;
    // From the far side the uneven walk starts where the views are, or it would step there one item a frame.
    _previousPosition = first;
    for (int slot = 0; slot < views; ++slot) {
        _slots[size_t(slot)].View->SetActive(slot < count);
        if (slot < count)
            Put(slot, first + slot, std::to_string(slot));
    }
}

void LazyScroller::ApplyDataTo(int count, int newCount, ScrollerDirection direction) {
    if (!_isInited)
        return;
    if (_items.empty() || ViewsCount() >= count)
        return InitData(count);
    Measure(count);
    ApplyExtent();
    newCount = std::clamp(newCount, 0, count);
    if (direction == ScrollerDirection::Top || direction == ScrollerDirection::Left) {
        SetOffset(StrideSum(0, newCount));
        _previousPosition = newCount;
    } else if (!IsVertical()) {
        SetOffset(ContentExtent() - ViewportExtent() - StrideSum(count - newCount, count));
    }

    // From the item before or after the one that the list stood on, whichever the content has moved to.
    const Vec2 position = _scroll->Content().AnchoredPosition();
    const float along = (IsVertical() ? position.y : position.x) - float(_itemSpacing);
    const int standing = std::clamp(_previousPosition, 0, count - 1);
    const Item& stood = _items[size_t(standing)];
    int next = along > stood.Offset + float(stood.Extent) ? standing + 1 : standing - 1;
    if (next < 0) {
        _previousPosition = 0;
        next = 1;
    }
    if (!_isComplexList)
        for (Slot& slot : _slots)
            slot.Shown.reset();
    for (int shown = 0; shown < ViewsCount() && next < count; ++shown, ++next) {
        _slots[size_t(next % ViewsCount())].View->SetActive(true);
        Put(next % ViewsCount(), next, std::to_string(next));
    }
}

// The views begin two items before the one asked for; near the end they stop four short of it.
void LazyScroller::ScrollTo(int index) {
    if (!_isInited || _items.empty())
        return;
    const int count = Count();
    const int views = ViewsCount();
    const int wanted = std::clamp(index, 0, count);
    const int first = wanted + views < count ? wanted : count - views + 4;
    const int start = first < 2 ? first : first - 2;
    for (int slot = 0; slot < std::min(views, count); ++slot) {
        const int item = start + slot;
        if (item < 0 || item >= count)
            continue;
        _slots[size_t(slot)].View->SetActive(true);
        Put(slot, item, std::to_string(item));
    }
    const float offset = StrideSum(0, std::clamp(first, 0, count));
    _previousPosition = first - views;
    if (_previousPosition <= 0)
        InitData(count);
    SetOffset(offset);
    _scroll->SetVelocity(_scrollVelocity);
}

// The views keep their items; the one that showed the removed item goes, and each of the others is filled again
// with the item that its name gives, now that those behind the removed one have moved up.
void LazyScroller::Recycle(int index) {
    const int count = Count() - 1;
    if (count <= 0 || !_isInited)
        return RecycleAll();
    Measure(count);
    const std::string name = std::to_string(index);
    const auto gone = std::ranges::find_if(_slots, [&](const Slot& slot) { return slot.View->Name() == name; });
    if (gone == _slots.end())
        return;
    gone->View->SetActive(false);
    ApplyExtent();
    for (int slot = 0; slot < ViewsCount(); ++slot) {
        Node& view = *_slots[size_t(slot)].View;
        view.SetActive(slot < count);
        if (const auto item = ItemNamed(view); slot < count && item && *item < count)
            OnFill(*item, view);
    }
    for (int slot = 0; slot < std::min(ViewsCount(), count); ++slot) {
        Node& view = *_slots[size_t(slot)].View;
        if (const auto item = ItemNamed(view); !item || *item >= count)
            continue;
        Place(view, _items[size_t(slot)]);
        view.SetSize(_scroll->Direction(), float(_items[size_t(slot)].Extent));
    }
}

void LazyScroller::RecycleAll() {
    _items.clear();
    if (_isInited)
        for (const Slot& slot : _slots)
            slot.View->SetActive(false);
}

void LazyScroller::RefreshViews(int count) {
    if (_slots.empty())
        return;
    _isInited = false;
    for (const Slot& slot : std::exchange(_slots, {}))
        slot.View->Destroy();
    Measure(count);
    CreateViews(true);
}

std::vector<Node*> LazyScroller::GetAllViews() const {
    std::vector<Node*> views;
    for (const Slot& slot : _slots)
        views.push_back(&*slot.View);
    return views;
}

void LazyScroller::OnUpdate(float) {
    if (!_isInited || _items.empty())
        return;
    if (_isComplexList)
        return WalkUneven();
    const int first = UniformFirstItem();
    for (int index = std::max(first, 0); index < std::min(first + ViewsCount(), Count()); ++index)
        Show(index);
}

/// The views' names are the items that they show, so that a removal can find its view.
std::optional<int> LazyScroller::ItemNamed(const Node& view) {
    int item = 0;
    const std::string& name = view.Name();
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), item);
    if (error != std::errc{} || end != name.data() + name.size())
        return std::nullopt;
    return item;
}

/// One item a frame, and only while the list moves: a step on past the item that the walk stands on once the content
/// has left it behind, and a step back otherwise.
void LazyScroller::WalkUneven() {
    const float offset = WalkOffset();
    const Vec2 first = _slots.front().View->AnchoredPosition();
    if (offset <= 0 && (IsVertical() ? -first.y : first.x) > float(_startPadding))
        return InitData(Count());
    if (offset < 0 || _previousPosition < 0 || _previousPosition >= Count())
        return;
    const Item& standing = _items[size_t(_previousPosition)];
    const int next = offset > standing.Offset + float(standing.Extent) ? _previousPosition + 1 : _previousPosition - 1;
    if (next < 0 || _scroll->Velocity()[int(_scroll->Direction())] == 0)
        return;
    const int item = next > _previousPosition ? next + ViewsCount() - 1 : next;
    _previousPosition = next;
    if (item < Count())
        Put(item % ViewsCount(), item, std::to_string(item));
}

float LazyScroller::ViewportExtent() const {
    return std::abs(_scroll->Viewport().Size()[int(_scroll->Direction())]);
}

float LazyScroller::Offset() const {
    const Vec2 position = _scroll->Content().AnchoredPosition();
    return IsVertical() ? position.y : -position.x;
}

void LazyScroller::SetOffset(float offset) {
    const Vec2 position = _scroll->Content().AnchoredPosition();
    _scroll->Content().SetAnchoredPosition(IsVertical() ? Vec2{position.x, offset} : Vec2{-offset, position.y});
}

float LazyScroller::ContentExtent() const {
    return _scroll->Content().Size()[int(_scroll->Direction())];
}

float LazyScroller::LastOffset() const {
    return std::max(ContentExtent() - ViewportExtent(), 0.0f);
}

float LazyScroller::StrideSum(int from, int to) const {
    float sum = 0;
    for (int index = from; index < to; ++index)
        sum += float(_items[size_t(index)].Extent + _itemSpacing);
    return sum;
}

void LazyScroller::Measure(int count) {
    _items.clear();
    int sum = 0;
    for (int index = 0; index < count; ++index) {
        _items.push_back({float(_startPadding + sum + index * _itemSpacing), OnExtent ? OnExtent(index) : 0});
        sum += _items.back().Extent;
    }
    _averageExtent = count > 0 ? float(sum) / float(count) : 0;
    _isComplexList = count > 0 && _averageExtent != float(_items.front().Extent);
    _extent = _startPadding + sum + std::max(count - 1, 0) * _itemSpacing + _endPadding;
}

void LazyScroller::ApplyExtent() {
    _scroll->Content().SetSize(_scroll->Direction(), float(_extent));
}

void LazyScroller::CreateViews(bool isForceCreate) {
    if (!_slots.empty() || _items.empty())
        return;
    if (!isForceCreate && _scroll->Content().ChildCount() > 0) {
        for (const auto& child : _scroll->Content().Children())
            _slots.push_back({child, 0});
        return;
    }
    const float stride = std::max(std::trunc(_averageExtent) + float(_itemSpacing), 1.0f);
    const int count = int(std::nearbyint(ViewportExtent() / stride)) + AddonViewsCount;
    // A new view counts as showing the first item, until the walk gives it another.
    while (ViewsCount() < count)
        _slots.push_back({CopyItem(), 0});
}

Node& LazyScroller::CopyItem() const {
    Node& view = _prefab.Instantiate(_scroll->Content());
    view.SetPivot(IsVertical() ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    view.SetAnchors(IsVertical() ? Vec2{0, 1} : Vec2{0, 0}, IsVertical() ? Vec2{1, 1} : Vec2{0, 1});
    view.SetOffsets({0, 0}, {0, 0});
    return view;
}

float LazyScroller::WalkOffset() const {
    return Offset() - float(_itemSpacing);
}

// Near the end it stops where the last views still have items to show.
int LazyScroller::UniformFirstItem() const {
    constexpr int Smallest = std::numeric_limits<int>::min();
    const float first = std::floor(WalkOffset() / (_averageExtent + float(_itemSpacing)));
    const float last = float(std::max(Count() - ViewsCount(), 0));
    return std::isfinite(first) ? int(std::clamp(first, float(Smallest), last)) : Smallest;
}

/// The walk places a view every frame, and fills it only when its item changes.
void LazyScroller::Show(int index) {
    Slot& slot = _slots[size_t(index % ViewsCount())];
    Node& view = *slot.View;
    Place(view, _items[size_t(index)]);
    if (std::exchange(slot.Shown, index) == index)
        return;
    view.SetSize(_scroll->Direction(), float(_items[size_t(index)].Extent));
    view.SetName(std::to_string(index));
    view.SetActive(true);
    OnFill(index, view);
}

void LazyScroller::Place(Node& view, const Item& item) const {
    view.SetAnchoredPosition(IsVertical() ? Vec2{0, -item.Offset} : Vec2{item.Offset, 0});
}

/// A view put somewhere by hand still counts as showing its item when it does, and is filled again by the next walk
/// when it does not: the item it was last walked to may not be the one it shows now.
void LazyScroller::Put(int slotIndex, int index, std::string name) {
    Slot& slot = _slots[size_t(slotIndex)];
    Node& view = *slot.View;
    Place(view, _items[size_t(index)]);
    view.SetSize(_scroll->Direction(), float(_items[size_t(index)].Extent));
    view.SetName(std::move(name));
    if (slot.Shown != index)
        slot.Shown.reset();
    OnFill(index, view);
}

/// `side` is the viewport's edge along the axis, 0 or 1.
Label& LazyScroller::AddPullLabel(std::string name, float side) {
    Node& node = _scroll->Viewport().AddChild(std::move(name));
    node.SetActive(false);
    node.SetPivot(IsVertical() ? Vec2{0.5f, side} : Vec2{side, 0.5f});
    node.SetAnchors(IsVertical() ? Vec2{0, side} : Vec2{side, 0}, IsVertical() ? Vec2{1, side} : Vec2{side, 1});
    node.SetSizeDelta(IsVertical() ? Vec2{0, *_labelOffset} : Vec2{2 * _labelOffset, 0});
    Label& label = node.Add<Label>();
    label.SetStyle(*_labelStyle);
    return label;
}

void LazyScroller::CheckPull() {
    _armedPull.reset();
    if (_slots.empty())
        return;
    if (ShowPull(*_startLabel, _pullsAtStart, -Offset()))
        _armedPull = IsVertical() ? ScrollerDirection::Top : ScrollerDirection::Left;
    if (ShowPull(*_endLabel, _pullsAtEnd, Offset() - LastOffset()))
        _armedPull = IsVertical() ? ScrollerDirection::Bottom : ScrollerDirection::Right;
}

/// Answers whether letting go now would count.
bool LazyScroller::ShowPull(Label& label, bool isOffered, float overscroll) const {
    const bool isShown = isOffered && overscroll > _labelOffset;
    const bool isArmed = isShown && overscroll > _labelOffset * _pullValue;
    label.SetActive(isShown);
    if (isShown)
        label.SetKey(isArmed ? ReleaseKey : PullKey);
    return isArmed;
}

void LazyScroller::OnDrop(const PointerEvent&) {
    if (const auto side = std::exchange(_armedPull, std::nullopt))
        OnPull(*side);
}

} // namespace Corvantis::Shared::Kestrow

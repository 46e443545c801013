// Item i always lives in slot i modulo the number of slots, so scrolling by one item refills exactly one view.
#include "kestrow/lazy_scroller.h"

#include "helmsa/logger.h"

#include <algorithm>
#include <cmath>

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

void LazyScroller::InitData(int count, bool isOtherSide) {
    if (count < 1)
        return Helmsa::Logger::LogWarning("Can't init empty list!");
    _isInited = true;
    Measure(count);
    CreateViews(false);
    SetOffset(isOtherSide ? LastOffset() : 0);
    Refill();
}

void LazyScroller::ApplyDataTo(int count, int newCount, ScrollerDirection direction) {
    if (!_isInited)
        return;
    if (_items.empty() || ViewsCount() >= count)
        return InitData(count);
    Measure(count);
    if (direction == ScrollerDirection::Top || direction == ScrollerDirection::Left)
        SetOffset(_items[size_t(std::clamp(newCount, 0, count - 1))].Offset - float(_startPadding));
    Refill();
}

void LazyScroller::ScrollTo(int index) {
    if (!_isInited || _items.empty())
        return;
    const Item& item = _items[size_t(std::clamp(index, 0, Count() - 1))];
    SetOffset(std::min(item.Offset - float(_startPadding), LastOffset()));
    Refill();
    _scroll->SetVelocity(_scrollVelocity);
}

void LazyScroller::Recycle(int index) {
    if (index < 0 || index >= Count())
        return;
    if (Count() == 1 || !_isInited)
        return RecycleAll();
    Measure(Count() - 1);
    Refill();
}

void LazyScroller::RecycleAll() {
    _items.clear();
    Refill();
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
    _first = FirstItemAt(Offset());
    for (int index = _first; index < std::min(_first + ViewsCount(), Count()); ++index)
        Show(index);
}

/// One item a frame, and only while the list moves.
void LazyScroller::WalkUneven() {
    const int wanted = FirstItemAt(Offset());
    if (wanted == 0 && _first > 0)
        return Refill();
    if (wanted == _first || _scroll->Velocity()[int(_scroll->Direction())] == 0)
        return;
    Show(wanted > _first ? ViewsCount() + _first++ : --_first);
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

float LazyScroller::LastOffset() const {
    return std::max(_scroll->Content().Size()[int(_scroll->Direction())] - ViewportExtent(), 0.0f);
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
    const int extent = _startPadding + sum + std::max(count - 1, 0) * _itemSpacing + _endPadding;
    _scroll->Content().SetSize(_scroll->Direction(), float(extent));
}

void LazyScroller::CreateViews(bool isForceCreate) {
    if (!_slots.empty() || _items.empty())
        return;
    if (!isForceCreate && _scroll->Content().ChildCount() > 0) {
        for (const auto& child : _scroll->Content().Children())
            _slots.push_back({child});
        return;
    }
    const float stride = std::max(std::trunc(_averageExtent) + float(_itemSpacing), 1.0f);
    const int count = int(std::nearbyint(ViewportExtent() / stride)) + AddonViewsCount;
    while (ViewsCount() < count)
        _slots.push_back({CopyItem()});
}

Node& LazyScroller::CopyItem() const {
    Node& view = _prefab.Instantiate(_scroll->Content());
    view.SetPivot(IsVertical() ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    view.SetAnchors(IsVertical() ? Vec2{0, 1} : Vec2{0, 0}, IsVertical() ? Vec2{1, 1} : Vec2{0, 1});
    view.SetOffsets({0, 0}, {0, 0});
    return view;
}

int LazyScroller::FirstItemAt(float offset) const {
    const auto after = std::ranges::upper_bound(_items, offset, {}, &Item::Offset);
    return std::clamp(int(after - _items.begin()) - 1, 0, std::max(Count() - ViewsCount(), 0));
}

void LazyScroller::Show(int index) {
    Slot& slot = _slots[size_t(index % ViewsCount())];
    if (std::exchange(slot.Shown, index) == index)
        return;
    const Item& item = _items[size_t(index)];
    Node& view = *slot.View;
    view.SetSize(_scroll->Direction(), float(item.Extent));
    view.SetAnchoredPosition(IsVertical() ? Vec2{0, -item.Offset} : Vec2{item.Offset, 0});
    view.SetName(std::to_string(index));
    view.SetActive(true);
    OnFill(index, view);
}

void LazyScroller::Refill() {
    for (int slot = 0; slot < ViewsCount(); ++slot) {
        _slots[size_t(slot)].Shown.reset();
        if (slot >= Count())
            _slots[size_t(slot)].View->SetActive(false);
    }
    _first = FirstItemAt(Offset());
    for (int index = _first; index < std::min(_first + ViewsCount(), Count()); ++index)
        Show(index);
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

// A node's transform and rectangle. The position is stored once, as the anchored position and a depth.
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Engine {

// Keeps a node's rectangle and transform consistent with its parent. Anchors, pivot, size delta
// and anchored position are stored; RefreshRect derives `_size` from them, passes a change of size
// down to the children and tells the components. World matrices are derived lazily: setters mark a
// subtree stale, and LocalToWorld rebuilds its cached matrix on the next read.
Vec2 Node::AnchorPoint() const {
    return _parent ? _parent->LocalRect().PointAt(glm::mix(_anchorMin, _anchorMax, _pivot)) : Vec2{0};
}

Vec3 Node::LocalPosition() const {
    return {AnchorPoint() + _anchoredPosition, _z};
}

void Node::SetLocalPosition(Vec3 position) {
    _z = position.z;
    SetAnchoredPosition(Vec2{position} - AnchorPoint());
}

void Node::SetLocalRotation(Quat rotation) {
    _rotation = rotation;
    InvalidateTransform();
}

void Node::SetLocalScale(Vec3 scale) {
    _scale = scale;
    InvalidateTransform();
}

void Node::SetWorldPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quat Node::WorldRotation() const {
    return _parent ? _parent->WorldRotation() * _rotation : _rotation;
}

void Node::SetWorldRotation(Quat rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->WorldRotation()) * rotation : rotation);
}

Vec3 Node::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

const Mat4& Node::LocalToWorld() const {
    if (_isTransformStale) {
        Mat4 local = glm::mat4_cast(_rotation);
        for (int axis = 0; axis < 3; ++axis)
            local[axis] *= _scale[axis];
        local[3] = Vec4{LocalPosition(), 1};
        // The parent's matrix is refreshed first, so this node doesn't turn fresh below a stale
        // one; InvalidateTransform relies on that when it stops at a stale node.
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _isTransformStale = false;
    }
    return _localToWorld;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vec3 scaled = glm::conjugate(_rotation) * (inParent - LocalPosition());
    // On an axis scaled to 0 the division gives infinity or NaN; `mix` with a bool vector selects
    // rather than blends, so 0 replaces it.
    return glm::mix(scaled / _scale, Vec3{0}, glm::equal(_scale, Vec3{0}));
}

// Whatever lies below a stale node is stale already.
void Node::InvalidateTransform() {
    if (!std::exchange(_isTransformStale, true))
        for (const auto& child : _children)
            child->InvalidateTransform();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    RefreshRect();
}

void Node::Stretch(Insets margin) {
    _anchorMin = Vec2{0};
    _anchorMax = Vec2{1};
    SetOffsets({margin.Left, margin.Bottom}, {-margin.Right, -margin.Top});
}

void Node::SetPivot(Vec2 pivot) {
    if (std::exchange(_pivot, pivot) == pivot)
        return;
    // The pivot doesn't enter the size, so RefreshRect would return before notifying anyone; hence
    // both steps are done here.
    InvalidateTransform();
    Notify(&Component::OnRectChanged);
}

void Node::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    InvalidateTransform();
}

void Node::SetSizeDelta(Vec2 delta) {
    _sizeDelta = delta;
    RefreshRect();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // Between anchors 0 and 1, min 10, max -20 and pivot 0.5 give position -5 and size delta -30:
    // 70 wide in a parent of 100.
    _anchoredPosition = min + (max - min) * _pivot;
    SetSizeDelta(max - min);
}

void Node::SetSize(Vec2 size) {
    // Solves RefreshRect's formula for the delta: size 150 in a parent of 200 with anchors 0.25
    // and 0.75 needs 150 - 100 = 50.
    SetSizeDelta(_parent ? size - _parent->_size * (_anchorMax - _anchorMin) : size);
}

void Node::SetSize(Axis axis, float size) {
    const int at = int(axis);
    Vec2 delta = _sizeDelta;
    delta[at] = _parent ? size - _parent->_size[at] * (_anchorMax[at] - _anchorMin[at]) : size;
    SetSizeDelta(delta);
}

void Node::RefreshRect() {
    // Comes before the early return, because new anchors or a resized parent can move the node
    // without changing its size.
    InvalidateTransform();
    const Vec2 size = _parent ? _parent->_size * (_anchorMax - _anchorMin) + _sizeDelta : _sizeDelta;
    if (std::exchange(_size, size) == size)
        return;
    // Counts by index, because a notified component may add children meanwhile.
    for (std::size_t index = 0; index < _children.size(); ++index)
        _children[index]->RefreshRect();
    Notify(&Component::OnRectChanged);
    if (_parent)
        _parent->Notify(&Component::OnChildRectChanged);
}

std::array<Vec3, 4> Node::WorldCorners() const {
    const Rect rect = LocalRect();
    const auto corner = [&](float x, float y) { return TransformPoint({rect.PointAt({x, y}), 0}); };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

} // namespace Engine

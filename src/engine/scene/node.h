// An object of the scene: a place in the tree, a 3D transform, a rectangle, and components.
#pragma once

#include "engine/math/rect.h"
#include "engine/scene/handle.h"
#include "helmsa/lifetime.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class World;
struct Blueprint;

enum class Axis { Horizontal, Vertical };

/// What stays as it is when a node gets another parent.
enum class Keep { Local, World };

/// Owned by its parent. Once destroyed it is inert: it can still be read and written, to no effect.
class Node final : public std::enable_shared_from_this<Node> {
public:
    /// Nodes come from `AddChild` and from templates.
    Node(World& world, std::string name);
    Node(const Node&) = delete;
    ~Node();

    World& GetWorld() const { return _world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// Sorts 3D objects for drawing and picking. Children do not inherit it.
    const std::string& Layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }
    /// The names from the top of the scene down, joined by '/'.
    std::string Path() const;

    // The tree. Later children are drawn over earlier ones.

    Node* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return _children; }
    int ChildCount() const { return int(_children.size()); }
    Node& Child(int index) const { return *_children.at(index); }
    Node& AddChild(std::string name = {});
    void SetParent(Node& parent, Keep keep = Keep::Local);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// True of the node itself too.
    bool IsWithin(const Node& ancestor) const;
    /// Each step of "a/b" is the nearest node of that name at any depth; "." is this node and ".." its parent.
    Node* Find(std::string_view path);

    // Life.

    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Whether this node and all above it are active.
    bool IsActive() const { return _isActive; }
    void SetActive(bool isActive);
    /// Runs the creation hooks of a tree that `Templates::Build` made, children first, and then enables it.
    void Wake();
    /// The node and all below it die at the end of this frame.
    void Destroy();
    void Destroy(float afterSeconds);
    void DestroyNow();
    void DestroyChildren();
    bool IsDestroyed() const { return _isDestroyed; }
    /// Destroyed, or to be at the end of this frame.
    bool IsDoomed() const { return _isDoomed || _isDestroyed; }
    /// Ends when the node dies.
    Helmsa::Scope Life() const { return _lifetime; }

    // Components. `T` may be any interface. The `Get`s answer null when there is none, and see inactive nodes too.

    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }
    void Attach(std::shared_ptr<Component> component);
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return *component;
    }
    template <class T>
    T* Get() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }
    /// Here or below, depth first.
    template <class T>
    T* GetInChildren() const {
        T* match = Get<T>();
        for (auto child = _children.begin(); !match && child != _children.end(); ++child)
            match = (*child)->GetInChildren<T>();
        return match;
    }
    /// Here or above.
    template <class T>
    T* GetInParents() const {
        T* match = Get<T>();
        return match || !_parent ? match : _parent->GetInParents<T>();
    }
    template <class T>
    std::vector<T*> GetAllInChildren() {
        std::vector<T*> matches;
        Visit([&](Node& node) {
            for (const auto& component : node._components)
                if (auto* match = dynamic_cast<T*>(component.get()))
                    matches.push_back(match);
        });
        return matches;
    }
    /// Calls `visitor` with this node and all below it, depth first. It must not change the tree.
    void Visit(auto&& visitor) {
        visitor(*this);
        for (const auto& child : _children)
            child->Visit(visitor);
    }

    // The transform. The position is that of the rectangle's pivot.

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return _rotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalEulerAngles() const { return ToEuler(_rotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vec3 LocalScale() const { return _scale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3{scale}); }

    Vec3 WorldPosition() const { return LocalToWorld()[3]; }
    void SetWorldPosition(Vec3 position);
    Quat WorldRotation() const;
    void SetWorldRotation(Quat rotation);
    /// The product of the scales from the top down.
    Vec3 WorldScale() const;
    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4{local, 1}; }
    /// An axis that is scaled to nothing gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // The rectangle. Anchors are fractions of the parent's rectangle, the pivot a fraction of this one.

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 min) { SetAnchors(min, _anchorMax); }
    void SetAnchorMax(Vec2 max) { SetAnchors(_anchorMin, max); }
    bool IsStretched(Axis axis) const { return _anchorMin[int(axis)] != _anchorMax[int(axis)]; }
    /// Makes the rectangle fill its parent's.
    void Stretch(Insets margin = {});
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    /// The size less the distance between the anchors.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    /// From the lower anchor to the bottom left corner, and from the upper anchor to the top right.
    Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (1.0f - _pivot); }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }
    Vec2 Size() const { return _size; }
    /// Leaves the anchors as they are.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float size);
    /// In the node's own space, where the pivot is the origin.
    Rect LocalRect() const { return {-_size * _pivot, _size * (1.0f - _pivot)}; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;

    /// What the node was built from; null for one made in code.
    const Blueprint* GetBlueprint() const { return _blueprint; }

private:
    friend class Component;
    friend class Scene;
    friend class Templates;

    Node& AddDormantChild(std::string name);
    void Adopt(std::shared_ptr<Component> component);
    void Unlink();
    void RunCreationHooks();
    void RefreshActive();
    void RefreshRect();
    void InvalidateTransform();
    Vec2 AnchorPoint() const;
    void Notify(void (Component::*hook)());
    void NotifyTree(void (Component::*hook)());

    World& _world;
    std::string _name;
    std::string _tag;
    std::string _layer;
    const Blueprint* _blueprint = nullptr;
    Node* _parent = nullptr;
    std::vector<std::shared_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Helmsa::Lifetime _lifetime;

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0};
    Vec2 _sizeDelta{0};
    Vec2 _size{0};
    float _z = 0;
    Quat _rotation = NoRotation;
    Vec3 _scale{1};
    mutable Mat4 _localToWorld{1};
    mutable bool _isTransformStale = true;

    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isAwake = false;
    bool _isDestroyed = false;
    bool _isDoomed = false;
};

} // namespace Engine

// What a component takes from its template, declared in one line each:
//
//     Ref<Button> _close{this, "close"};
//     Param<float> _time{this, "time", 0.3f};
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/parse.h"

#include <optional>
#include <typeinfo>

namespace Engine {

class Field {
public:
    /// `name` must outlive the field, as a literal does.
    Field(Component* owner, std::string_view name);
    Field(const Field&) = delete;

    std::string_view Name() const { return _name; }
    /// Takes the attribute's text, or none when the template gives none. Throws what is wrong with it.
    virtual void Load(std::optional<std::string_view> text) = 0;
    /// A preset, such as a style, sets other fields, and so is loaded before them.
    virtual bool IsPreset() const { return false; }
    /// Tells the component that someone else has written the field.
    void NotifyChanged();

protected:
    ~Field() = default;

    Component& Holder() const { return _owner; }
    /// Whether `target` was made after the component that holds this field.
    bool IsYounger(const Component& target) const { return target._serial > _owner._serial; }

    /// The component has died: let go of whatever could be keeping it in memory.
    virtual void Release() {}

private:
    friend class Component;

    Component& _owner;
    std::string_view _name;
};

/// A tunable value. It reads as a `T`.
template <class T>
class Param final : public Field {
public:
    Param(Component* owner, std::string_view name, T value = {}) : Field(owner, name), _value(std::move(value)) {}

    operator const T&() const { return _value; }
    const T& operator*() const { return _value; }
    const T* operator->() const { return &_value; }
    Param& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    void Load(std::optional<std::string_view> text) override {
        if (!text)
            return;
        Parse(*text, Holder().GetWorld(), _value);
        _isGiven = true;
    }
    /// Whether the template set it.
    bool IsGiven() const { return _isGiven; }

private:
    T _value;
    bool _isGiven = false;
};

/// The part of a reference that does not depend on its type.
class Link : public Field {
protected:
    using Field::Field;
    ~Link() = default;

    using Filter = bool (*)(const Component&);
    struct Target {
        std::shared_ptr<Node> TargetNode;
        std::shared_ptr<Component> TargetComponent;
    };

    /// With no filter the target is a node.
    void LoadOne(std::optional<std::string_view> path, Filter filter, bool isRequired);
    void LoadAll(std::optional<std::string_view> paths, Filter filter);

    template <class T>
    static Filter FilterFor() {
        if constexpr (std::is_same_v<T, Node>)
            return nullptr;
        else
            return [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    }
    template <class T>
    static T* As(const Target& target) {
        if constexpr (std::is_same_v<T, Node>)
            return target.TargetNode.get();
        else
            return dynamic_cast<T*>(target.TargetComponent.get());
    }

    /// Throws when there is no target to use.
    void CheckTarget() const;
    bool HasLiveTarget() const;

    void Release() override;

    std::vector<Target> _targets;

private:
    bool Take(Node* node, Filter filter);

    /// The first target, once the holder has died and no longer keeps it.
    std::weak_ptr<Component> _released;
};

/// A node, or a component or interface on one. The attribute is a path for `Node::Find`. Without it the target is the
/// nearest node of the field's name that has a `T` on or below it, and failing that a `T` on the holder's own node.
template <class T, bool IsRequired = true>
class Ref final : public Link {
public:
    Ref(Component* owner, std::string_view name) : Link(owner, name) {}

    explicit operator bool() const { return HasLiveTarget(); }
    /// Null when there is no target or it is destroyed.
    T* Get() const { return HasLiveTarget() ? _target : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        CheckTarget();
        return *_target;
    }
    operator T&() const { return **this; }

    void Load(std::optional<std::string_view> path) override {
        LoadOne(path, FilterFor<T>(), IsRequired);
        _target = _targets.empty() ? nullptr : As<T>(_targets.front());
    }

private:
    T* _target = nullptr;
};

/// A reference that the template may leave out. It never falls back on the holder's own node.
template <class T>
using OptionalRef = Ref<T, false>;

/// Any number of targets, as pointers that are never null. The attribute lists paths, where "row/*" is every child of
/// "row". Without it they are all the nodes of the field's name below, in the template's order.
template <class T>
class Refs final : public Link {
public:
    Refs(Component* owner, std::string_view name) : Link(owner, name) {}

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    T& operator[](std::size_t index) const { return *_items.at(index); }

    void Load(std::optional<std::string_view> paths) override {
        LoadAll(paths, FilterFor<T>());
        _items.clear();
        for (const Target& target : _targets)
            _items.push_back(As<T>(target));
    }

private:
    void Release() override {
        _targets.clear();
        _items.clear();
    }

    std::vector<T*> _items;
};

/// Something to make copies of: a `prototype` below the holder, or a template. The attribute gives the name of
/// either, and is the field's own name by default.
class Prefab final : public Field {
public:
    enum Need { Required, Optional };

    Prefab(Component* owner, std::string_view name, Need need = Required) : Field(owner, name), _need(need) {}

    explicit operator bool() const { return _blueprint != nullptr; }
    Node& Instantiate(Node& parent) const;
    /// Answers the copy's `T`, and throws when it has none.
    template <class T>
    T& Instantiate(Node& parent) const {
        T* component = Instantiate(parent).GetInChildren<T>();
        if (!component)
            ThrowMissingComponent();
        return *component;
    }
    const Blueprint& GetBlueprint() const;

    void Load(std::optional<std::string_view> text) override;

private:
    [[noreturn]] void ThrowMissingComponent() const;

    Need _need;
    const Blueprint* _blueprint = nullptr;
};

} // namespace Engine

// The way to keep a node or a component beyond the current frame.
#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

/// False when empty or once its target is destroyed. A destroyed target stays in memory, inert, so using it is
/// harmless. Two components must not hold handles to each other: the one that is held points back with a reference.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : _target(target.shared_from_this(), &target) {}
    Handle(T* target) : Handle(target ? Handle(*target) : Handle()) {}
    Handle(std::shared_ptr<T> target) : _target(std::move(target)) {}

    explicit operator bool() const { return _target && !_target->IsDestroyed(); }
    /// Null when the handle is false.
    T* Get() const { return *this ? _target.get() : nullptr; }
    T* operator->() const { return _target.get(); }
    T& operator*() const { return *_target; }

    bool operator==(const Handle&) const = default;

private:
    std::shared_ptr<T> _target;
};

} // namespace Engine

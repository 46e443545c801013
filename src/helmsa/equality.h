// The test that decides whether writing a value is a change.
#pragma once

#include <concepts>
#include <optional>
#include <vector>

namespace Helmsa {

/// A type's own ==; a type without one always counts as changed. Specialise it for anything else.
template <class T>
struct Equality {
    static bool Same(const T& a, const T& b) {
        if constexpr (std::floating_point<T>)
            return a == b || (a != a && b != b);
        else if constexpr (std::equality_comparable<T>)
            return a == b;
        else
            return false;
    }
};

template <class T>
struct Equality<std::optional<T>> {
    static bool Same(const std::optional<T>& a, const std::optional<T>& b) {
        return a && b ? Equality<T>::Same(*a, *b) : !a && !b;
    }
};

/// Lists compare by identity, and a list written by value is always a fresh one.
template <class T>
struct Equality<std::vector<T>> {
    static bool Same(const std::vector<T>&, const std::vector<T>&) { return false; }
};

} // namespace Helmsa

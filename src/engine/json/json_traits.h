// Which C++ types stand for which JSON shapes.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// `std::optional` and `std::shared_ptr`: empty when the key is absent or null.
template <class T>
concept JsonNullable = requires(T value) {
    *value;
    value.reset();
};

template <class T>
concept JsonList = requires(T value) { value.insert(value.end(), std::declval<typename T::value_type>()); };

/// A map with text or integer keys, or a vector of such pairs where the file's order matters.
template <class T>
concept JsonMap = JsonList<T> && requires { typename T::value_type::second_type; };

} // namespace Engine

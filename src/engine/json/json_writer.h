// Writes plain records as compact JSON, keys in the order declared. See json.h.
#pragma once

#include "engine/json/json_traits.h"

#include <cstdint>
#include <string_view>

namespace Engine {

// Appends values straight to one string, with no tree in between. Write picks the JSON shape from
// the type; a record's Keys calls back into operator(), which writes a key and then its value, so
// nested records, lists and maps recurse. WriteRaw places the commas by looking at the last
// character, so opening brackets go through it.
class JsonWriter {
public:
    template <class T>
    void operator()(std::string_view key, const T& field) {
        WriteKey(key);
        Write(field);
    }

    // Reading accepts either spelling; writing uses the first.
    template <class T>
    void operator()(std::string_view key, std::string_view /*otherKey*/, const T& field) {
        (*this)(key, field);
    }

    template <class T>
    void Write(const T& value) {
        // The order of these branches matters: a type's own form comes first, and bool stands
        // before the integers, or true would be written as 1.
        if constexpr (requires { value.ToJson(*this); }) {
            value.ToJson(*this);
        } else if constexpr (std::same_as<T, bool>) {
            WriteRaw(value ? "true" : "false");
        } else if constexpr (std::is_enum_v<T> || std::integral<T>) {
            WriteRaw(std::to_string(static_cast<std::int64_t>(value)));
        } else if constexpr (std::floating_point<T>) {
            // Float and double have their own overloads, so a float is not widened before it is
            // formatted.
            WriteNumber(value);
        } else if constexpr (std::convertible_to<T, std::string_view>) {
            // Must precede the list branch, since std::string also meets JsonList and would come
            // out as a list of characters.
            WriteString(value);
        } else if constexpr (JsonNullable<T>) {
            value ? Write(*value) : WriteRaw("null");
        } else if constexpr (JsonMap<T>) {
            // A map also counts as a list, so it is tested first.
            WriteMap(value);
        } else if constexpr (JsonList<T>) {
            WriteList(value);
        } else {
            WriteRaw("{");
            // One `Keys` serves reading and writing, so it cannot be const; a writer changes nothing through it.
            const_cast<T&>(value).Keys(*this);
            // Appended directly, because WriteRaw would put a comma after the last member.
            _text += '}';
        }
    }

    /// Appends a value that is JSON already.
    void WriteRaw(std::string_view json);
    const std::string& Text() const { return _text; }

private:
    void WriteKey(std::string_view key);
    void WriteString(std::string_view text);
    void WriteNumber(float value);
    void WriteNumber(double value);

    template <class T>
    void WriteList(const T& list) {
        WriteRaw("[");
        // Naming the element type turns the proxies of std::vector<bool> into real flags.
        for (const typename T::value_type& element : list)
            Write(element);
        _text += ']';
    }

    template <class T>
    void WriteMap(const T& map) {
        WriteRaw("{");
        for (const auto& [key, value] : map) {
            // JSON keys are texts, so the integer key 3 is written as "3".
            if constexpr (std::integral<std::remove_cvref_t<decltype(key)>>)
                (*this)(std::to_string(key), value);
            else
                (*this)(key, value);
        }
        _text += '}';
    }

    std::string _text;
};

} // namespace Engine

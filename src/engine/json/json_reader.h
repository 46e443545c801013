// Fills plain records from parsed JSON. See json.h for how a record declares its keys.
#pragma once

#include "engine/json/json_traits.h"
#include "helmsa/enum_names.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace Engine {

/// A text that is no JSON, or a value of the wrong kind. The message names the key.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class JsonMode {
    ExactCase,
    /// Keys match in any letter case, and numbers, texts and flags convert into one another where they can.
    CaseBlind,
    /// Case-blind, and a member that cannot be read keeps its starting value instead of failing the whole.
    Lenient,
};

/// One value of a parsed text. A child must not outlive the reader that it came from.
class JsonReader {
public:
    JsonReader(std::string_view text, JsonMode mode);

    /// Reads the member `key` into `field`. An absent or null member leaves the field alone.
    template <class T>
    void operator()(std::string_view key, T& field) const {
        const std::optional<JsonReader> member = Member(key);
        if (!member)
            return;
        try {
            member->Read(field);
        } catch (const JsonError&) {
            if (_mode != JsonMode::Lenient)
                throw;
        }
    }

    /// For a field that files spell in two ways.
    template <class T>
    void operator()(std::string_view key, std::string_view otherKey, T& field) const {
        (*this)(Member(key) ? key : otherKey, field);
    }

    template <class T>
    void Read(T& value) const {
        if (IsNull())
            return;
        if constexpr (requires { value.FromJson(*this); }) {
            value.FromJson(*this);
        } else if constexpr (std::same_as<T, bool>) {
            value = AsBool();
        } else if constexpr (std::is_enum_v<T>) {
            value = AsEnum<T>();
        } else if constexpr (std::integral<T>) {
            value = AsInteger<T>();
        } else if constexpr (std::floating_point<T>) {
            value = static_cast<T>(AsDouble());
        } else if constexpr (std::same_as<T, std::string>) {
            value = AsString();
        } else if constexpr (JsonNullable<T>) {
            ReadNullable(value);
        } else if constexpr (JsonMap<T>) {
            value = ReadMap<T>();
        } else if constexpr (JsonList<T>) {
            value = ReadList<T>();
        } else {
            RequireObject();
            value.Keys(*this);
        }
    }

    bool IsNull() const;
    bool IsString() const;
    bool AsBool() const;
    double AsDouble() const;
    std::string AsString() const;
    /// A string's own text; any other value as JSON.
    std::string AsText() const;
    std::optional<JsonReader> Member(std::string_view key) const;
    /// An object's members or an array's elements, in file order.
    std::vector<JsonReader> Members() const;
    std::vector<JsonReader> Elements() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    JsonReader(const JsonReader& parent, const nlohmann::ordered_json& value, std::string key);

    void RequireObject() const;
    std::int64_t AsInt64(std::int64_t min, std::int64_t max) const;
    std::int64_t KeyAsInt64() const;

    template <class T>
    T AsInteger() const {
        using Limits = std::numeric_limits<std::conditional_t<sizeof(T) < sizeof(std::int64_t), T, std::int64_t>>;
        return static_cast<T>(AsInt64(Limits::min(), Limits::max()));
    }

    template <class T>
    T AsEnum() const {
        if (IsString()) {
            if (const std::optional<T> member = Helmsa::ParseEnum<T>(AsString(), _mode != JsonMode::ExactCase))
                return *member;
            Fail("names no known kind");
        }
        return static_cast<T>(AsInteger<std::underlying_type_t<T>>());
    }

    template <class T>
    void ReadNullable(std::optional<T>& value) const {
        T inner{};
        Read(inner);
        value = std::move(inner);
    }

    template <class T>
    void ReadNullable(std::shared_ptr<T>& value) const {
        auto inner = std::make_shared<std::remove_const_t<T>>();
        Read(*inner);
        value = std::move(inner);
    }

    template <class T>
    T ReadList() const {
        T list;
        for (const JsonReader& element : Elements()) {
            typename T::value_type value{};
            element.Read(value);
            list.insert(list.end(), std::move(value));
        }
        return list;
    }

    template <class T>
    T ReadMap() const {
        using Key = std::remove_const_t<typename T::value_type::first_type>;
        T map;
        for (const JsonReader& member : Members()) {
            typename T::value_type::second_type value{};
            member.Read(value);
            if constexpr (std::integral<Key>)
                map.insert(map.end(), {static_cast<Key>(member.KeyAsInt64()), std::move(value)});
            else
                map.insert(map.end(), {member._key, std::move(value)});
        }
        return map;
    }

    std::shared_ptr<const nlohmann::ordered_json> _document;
    const nlohmann::ordered_json* _value;
    const JsonReader* _parent = nullptr;
    std::string _key;
    JsonMode _mode;
};

} // namespace Engine

// JSON for plain records. A record names its keys once, for reading and writing, and needs no include for it:
//
//     struct Lives {
//         int MaxAmount = 0;
//         std::optional<float> Delay;
//
//         void Keys(auto& key) {
//             key("maxAmount", MaxAmount);
//             key("delay", Delay);
//         }
//     };
//
// Fields may be flags, numbers, texts, enumerations (written as numbers, read from numbers or names), records,
// optionals, shared pointers, lists, sets and maps. A type with a form of its own has `FromJson(const auto& reader)`
// and `ToJson(auto& writer) const` instead. Unknown keys are ignored; absent ones keep the starting value.
#pragma once

#include "engine/json/json_reader.h"
#include "engine/json/json_writer.h"

namespace Engine {

/// Throws `JsonError`.
template <class T>
T ReadJson(std::string_view text, JsonMode mode = JsonMode::ExactCase) {
    T value{};
    JsonReader(text, mode).Read(value);
    return value;
}

template <class T>
std::string WriteJson(const T& value) {
    JsonWriter writer;
    writer.Write(value);
    return writer.Text();
}

/// Applies a merge patch (RFC 7386): objects merge, null deletes, anything else replaces. Throws `JsonError`.
std::string MergeJsonPatch(std::string_view text, std::string_view patch);

} // namespace Engine

// The scalar half of the JSON reader, and the only file of the game that pays for the parser's header.
#include "engine/json/json.h"
#include "helmsa/logger.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

using Helmsa::EqualsIgnoringCase;
using Json = nlohmann::ordered_json;

/// Downloaded texts could otherwise nest deeply enough to overflow the stack when they are copied or printed.
constexpr int MaxDepth = 64;

// Parses text into a document and offers checked conversions of single values, which the header's
// templates call while they fill a record. The root reader owns the document; the readers that
// Member, Members and Elements hand out only point into it and back at their parent. A value that
// does not fit ends in Fail, which follows those parent links to name the place and throws. The
// mode decides which conversions between texts, numbers and flags are tried.
bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && depth <= MaxDepth; ++i) {
        const char c = text[i];
        // Skips the escaped character, so that \" does not end the string and brackets after it
        // are still taken as text.
        if (c == '\\')
            ++i;
        else if (c == '"')
            inString = !inString;
        else if (!inString)
            depth += (c == '{' || c == '[') - (c == '}' || c == ']');
    }
    return depth > MaxDepth;
}

Json Parse(std::string_view text) {
    // Must come before the parse, so that a text nested 65 deep is refused before a document is
    // built from it.
    if (NestsTooDeeply(text))
        throw JsonError("JSON text is nested too deeply");
    try {
        // The parser's exceptions become JsonError, the one type that the reader's lenient
        // handling catches.
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw JsonError(error.what());
    }
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12" gives 12, but "12px" or an empty text gives
    // nothing.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

} // namespace

// Relies on _document being declared before _value, since members are initialised in that order.
JsonReader::JsonReader(std::string_view text, JsonMode mode)
    : _document(std::make_shared<Json>(Parse(text))), _value(_document.get()), _mode(mode) {}

// Leaves _document empty: a child shares no ownership, and keeps plain pointers to its value and
// its parent.
JsonReader::JsonReader(const JsonReader& parent, const Json& value, std::string key)
    : _value(&value), _parent(&parent), _key(std::move(key)), _mode(parent._mode) {}

bool JsonReader::IsNull() const {
    return _value->is_null();
}

bool JsonReader::IsString() const {
    return _value->is_string();
}

bool JsonReader::AsBool() const {
    if (_value->is_boolean())
        return _value->get<bool>();
    if (_value->is_number())
        return AsDouble() != 0;
    // Texts such as "TRUE" pass here, but "1" fails, although the number 1 is read as true.
    if (_mode != JsonMode::ExactCase && IsString()) {
        if (const std::string text = AsString(); EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false"))
            return EqualsIgnoringCase(text, "true");
    }
    Fail("is neither true nor false");
}

double JsonReader::AsDouble() const {
    if (_value->is_number())
        return _value->get<double>();
    if (_mode != JsonMode::ExactCase && IsString()) {
        if (const auto number = ParseNumber<double>(AsString()); number && std::isfinite(*number))
            return *number;
    }
    Fail("is not a number");
}

std::int64_t JsonReader::AsInt64(std::int64_t min, std::int64_t max) const {
    const double rough = AsDouble();
    // Comparing with max + 1 lets fractions above max through to be cut off: for an unsigned byte
    // 255.9 becomes 255, while 256 fails.
    if (rough < static_cast<double>(min) || rough >= static_cast<double>(max) + 1)
        Fail("is out of range");
    // Ticks have more digits than a double holds.
    return _value->is_number_integer() ? _value->get<std::int64_t>() : static_cast<std::int64_t>(rough);
}

std::int64_t JsonReader::KeyAsInt64() const {
    if (const auto number = ParseNumber<std::int64_t>(_key))
        return *number;
    Fail("has a key that is not a number");
}

std::string JsonReader::AsString() const {
    // Outside ExactCase a number or flag becomes its JSON text, so 5 reads as "5"; objects and
    // lists fail in every mode.
    if (!IsString() && (_mode == JsonMode::ExactCase || _value->is_structured()))
        Fail("is not a text");
    return AsText();
}

std::string JsonReader::AsText() const {
    // A string is not dumped, because that would add quotes and escapes.
    return IsString() ? _value->get<std::string>() : _value->dump();
}

std::optional<JsonReader> JsonReader::Member(std::string_view key) const {
    RequireObject();
    std::optional<JsonReader> found;
    for (const auto& [name, value] : _value->get_ref<const Json::object_t&>()) {
        if (name == key)
            return JsonReader(*this, value, name);
        // An exact match returns at once, but a case-blind one is only remembered, as an exact one
        // may follow. Among several the last wins: "id" in {"Id":1,"ID":2} finds 2.
        if (_mode != JsonMode::ExactCase && EqualsIgnoringCase(name, key))
            found = JsonReader(*this, value, name);
    }
    return found;
}

std::vector<JsonReader> JsonReader::Members() const {
    RequireObject();
    std::vector<JsonReader> members;
    // Bound by reference because the child keeps the address of the value; a copy would be gone
    // after the loop step.
    for (const auto& [name, value] : _value->get_ref<const Json::object_t&>())
        members.push_back(JsonReader(*this, value, name));
    return members;
}

std::vector<JsonReader> JsonReader::Elements() const {
    if (!_value->is_array())
        Fail("is not a list");
    std::vector<JsonReader> elements;
    elements.reserve(_value->size());
    // The index serves as the key, counted from 0, so a path can read "/levels/3/name".
    for (const Json& value : *_value)
        elements.push_back(JsonReader(*this, value, std::to_string(elements.size())));
    return elements;
}

void JsonReader::RequireObject() const {
    if (!_value->is_object())
        Fail("is not an object");
}

void JsonReader::Fail(std::string_view problem) const {
    std::string path;
    // Climbs from the failing value to the root, putting each key in front; the root has no key
    // and is left out.
    for (const JsonReader* reader = this; reader->_parent; reader = reader->_parent)
        path = "/" + reader->_key + path;
    const std::string message = "JSON value at " + (path.empty() ? "/" : path) + " " + std::string(problem);
    // A lenient reader goes on without the member, so this is all that is left of the error.
    if (_mode == JsonMode::Lenient)
        Helmsa::Logger::LogWarning("Error on deserializing property: " + message);
    throw JsonError(message);
}

std::string MergeJsonPatch(std::string_view text, std::string_view patch) {
    Json document = Parse(text);
    document.merge_patch(Parse(patch));
    return document.dump();
}

} // namespace Engine

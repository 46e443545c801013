// The scalar half of the JSON writer.
#include "engine/json/json_writer.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

void JsonWriter::WriteRaw(std::string_view json) {
    const bool followsValue = !_text.empty() && _text.back() != '{' && _text.back() != '[' && _text.back() != ':';
    if (followsValue)
        _text += ',';
    _text += json;
}

void JsonWriter::WriteKey(std::string_view key) {
    WriteString(key);
    _text += ':';
}

void JsonWriter::WriteString(std::string_view text) {
    WriteRaw("\"");
    for (const char c : text) {
        if (c == '"' || c == '\\')
            _text += {'\\', c};
        else if (static_cast<unsigned char>(c) < ' ')
            _text += fmt::format("\\u{:04x}", static_cast<int>(c));
        else
            _text += c;
    }
    _text += '"';
}

// JSON has no word for infinity or NaN; null at least leaves the rest of the file readable.
void JsonWriter::WriteNumber(float value) {
    WriteRaw(std::isfinite(value) ? fmt::format("{}", value) : "null");
}

void JsonWriter::WriteNumber(double value) {
    WriteRaw(std::isfinite(value) ? fmt::format("{}", value) : "null");
}

} // namespace Engine

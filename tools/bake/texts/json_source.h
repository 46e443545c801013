// JSON sources.
#pragma once

#include "bake/pipeline/source.h"

#include <nlohmann/json.hpp>

namespace Bake {

using Json = nlohmann::ordered_json;

/// Throws `ContentError` for malformed JSON.
inline Json ParseJson(const Source& source) {
    try {
        return Json::parse(source.text);
    } catch (const Json::parse_error& error) {
        throw ContentError(source.path, source.LineAt(error.byte), error.what());
    }
}

inline Json ParseJsonObject(const Source& source) {
    Json object = ParseJson(source);
    if (!object.is_object())
        throw ContentError(source.path, 1, "the file must hold one object");
    return object;
}

/// An error on the line where a key first stands.
inline ContentError ErrorAtKey(const Source& source, const std::string& key, const std::string& problem) {
    const std::string quoted = Json(key).dump();
    return {source.path, source.LineAt(source.text.find(quoted)), quoted + " " + problem};
}

} // namespace Bake

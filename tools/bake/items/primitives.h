// The simple solids that toys are built from, each as a signed distance.
#pragma once

#include "bake/pipeline/source.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

namespace Bake {

/// The distance from a point to a solid's surface, negative inside. Away from the surface it is only an estimate.
using Field = std::function<float(glm::vec3)>;

struct Primitive {
    std::string_view name;
    /// Its own attributes, beside those that place any shape.
    std::string_view attributes;
    Field (*read)(const Element&);
};

/// Fails on an element that names no primitive.
const Primitive& PrimitiveOf(const Element& element);

/// Three numbers, or one for all three.
glm::vec3 ReadVector(const Element& element, const char* attribute, float fallback = 0);

} // namespace Bake

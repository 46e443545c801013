// Reads the attributes that every shape has: where its copies stand, and how it joins what came before it.
#include "bake/items/solid.h"

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Bake {
namespace {

using glm::mat4;
using glm::vec3;

// Builds a solid by folding an element's child shapes, in document order, into one distance
// function. For each child, ReadShape reads a primitive or, for a group, calls ReadSolid again,
// then bends the shape if asked and repeats it at the places from ReadCopies. Places are worked
// out once while reading, including those that snap onto earlier surfaces; evaluation just maps
// the point back into each copy. Gradient and StepToSurface serve the snapping here and the
// meshing elsewhere.
constexpr std::string_view PlacingAttributes = "at rot scale snap spin radial phase mirror kcopy vee op k";
constexpr float Far = 1e9f;
constexpr int SnapSteps = 12;
constexpr float SnapStride = 0.2f;

enum class Operation { Add, Subtract, Intersect };

struct Step {
    Field shape;
    Operation operation;
    float blend;
};

// Lowers the smaller distance where the two differ by less than the blend, at most by a quarter of
// it: 0.1 and 0.1 with a blend of 0.2 give 0.05. A blend of 0 never reaches the division and is a
// plain minimum.
float SmoothMin(float first, float second, float blend) {
    const float overlap = blend - std::abs(first - second);
    return std::min(first, second) - (overlap > 0 ? overlap * overlap / (4 * blend) : 0);
}

float Apply(const Step& step, float solid, float shape) {
    switch (step.operation) {
    case Operation::Add: return SmoothMin(solid, shape, step.blend);
    // Negating a distance swaps inside and outside, so a minimum of negated values is a maximum.
    // The same blend therefore rounds the seams of cuts and intersections too.
    case Operation::Subtract: return -SmoothMin(-solid, shape, step.blend);
    case Operation::Intersect: return -SmoothMin(-solid, -shape, step.blend);
    }
    return solid;
}

Operation ReadOperation(const Element& element) {
    const std::string name = element.Text("op", "add");
    if (name == "add")
        return Operation::Add;
    if (name == "sub")
        return Operation::Subtract;
    if (name == "and")
        return Operation::Intersect;
    element.Fail("\"op\" is add, sub or and");
}

mat4 Turn(float degrees, vec3 axis) {
    return glm::rotate(mat4(1), glm::radians(degrees), axis);
}

/// The frame on a surface nearest to a point, with z pointing out of it.
mat4 FrameOn(const Field& surface, vec3 point) {
    // Distances are estimates, so the point creeps up in repeated steps. It can travel 12 * 0.2 =
    // 2.4 in total.
    for (int step = 0; step < SnapSteps; ++step)
        point = StepToSurface(surface, point, SnapStride);
    const vec3 out = glm::normalize(Gradient(surface, point));
    // The slight tilt of the up vector keeps the cross product from vanishing where the surface
    // faces straight up. On a surface facing +z, right stays close to +x and the shape stays
    // upright.
    const vec3 right = glm::normalize(glm::cross(vec3(1e-3f, 1, 0), out));
    return glm::translate(mat4(1), point) * mat4(glm::mat3(right, glm::cross(out, right), out));
}

std::vector<mat4> ReadPlaces(const Element& element, std::span<const Field> surfaces) {
    const std::vector<float> at = element.Has("at") ? element.Numbers("at", 3) : std::vector<float>(3);
    // A negative number turns into a huge one here, so the range check below rejects it as well.
    const auto surface = static_cast<std::size_t>(element.Integer("snap", 0));
    if (element.Has("snap") && surface >= surfaces.size())
        element.Fail("\"snap\" counts the earlier parts from 0");

    std::vector<mat4> places;
    for (std::size_t i = 0; i < at.size(); i += 3) {
        const vec3 point(at[i], at[i + 1], at[i + 2]);
        const mat4 place = element.Has("snap") ? FrameOn(surfaces[surface], point) : glm::translate(mat4(1), point);
        // The turn is applied before the placing, about the shape's own z, which points out of the
        // surface after snapping. A spin of 30 turns three places by 30, 60 and 90 degrees.
        places.push_back(place * Turn(element.Number("spin", 0) * static_cast<float>(places.size() + 1), {0, 0, 1}));
    }
    return places;
}

std::vector<mat4> ReadCopies(const Element& element, std::span<const Field> surfaces) {
    const glm::quat rotation(glm::radians(ReadVector(element, "rot")));
    const mat4 own = glm::scale(glm::mat4_cast(rotation), ReadVector(element, "scale", 1));
    const int around = element.Integer("radial", 1);

    std::vector<mat4> copies;
    for (const mat4& place : ReadPlaces(element, surfaces)) {
        // Read from right to left: scale, rotate, place, then swing about the y axis of the whole
        // solid. Two places with a radial of 3 make six copies.
        for (int i = 0; i < around; ++i)
            copies.push_back(Turn(360.0f * i / around + element.Number("phase", 0), {0, 1, 0}) * place * own);
    }
    for (const char axis : element.Text("mirror", "")) {
        if (axis < 'x' || axis > 'z')
            element.Fail("\"mirror\" takes the letters x, y and z");
        vec3 flip(1);
        flip[axis - 'x'] = -1;
        // Each letter doubles the copies made so far, so "xy" gives four of each. The count is
        // taken before the loop, so that new copies are not mirrored again.
        for (std::size_t i = copies.size(); i-- > 0;)
            copies.push_back(glm::scale(mat4(1), flip) * copies[i]);
    }
    return copies;
}

/// Lifts both sides of a shape into a V, which makes a heart of an egg.
Field Folded(Field shape, float lift) {
    return [shape = std::move(shape), lift](vec3 point) {
        // The lift below peaks near a side of 1.11, so the cap stops it from sinking again further
        // out. The constant rounds the crease at the middle.
        const float side = std::min(std::sqrt(point.x * point.x + 0.2f * point.z * point.z + 0.004f), 1.1f);
        point.y -= lift * side * (1 - 0.45f * side);
        return shape(point);
    };
}

Field ReadShape(const Element& element, std::span<const Field> surfaces) {
    const bool isGroup = element.Name() == "group";
    element.AllowOnly(fmt::format("{} {}", PlacingAttributes, isGroup ? "grow" : PrimitiveOf(element).attributes));
    Field shape = isGroup ? ReadSolid(element, surfaces) : PrimitiveOf(element).read(element);
    if (element.Has("vee"))
        shape = Folded(std::move(shape), element.Number("vee"));

    std::vector<glm::mat4x3> toCopies;
    for (const mat4& copy : ReadCopies(element, surfaces))
        toCopies.emplace_back(glm::inverse(copy));
    const vec3 scale = ReadVector(element, "scale", 1);
    // Uneven scaling stretches distances differently along each axis. Multiplying by the least
    // scale keeps the stretch from overstating them: a unit sphere scaled by (2, 1, 1) reports 1
    // at x = 4, where the true gap is 2.
    const float leastScale = std::min({scale.x, scale.y, scale.z});

    return [shape = std::move(shape), toCopies, leastScale, blend = element.Number("kcopy", 0)](vec3 point) {
        float distance = Far;
        for (const glm::mat4x3& toCopy : toCopies)
            distance = SmoothMin(distance, shape(toCopy * glm::vec4(point, 1)) * leastScale, blend);
        return distance;
    };
}

} // namespace

Field ReadSolid(const Element& element, std::span<const Field> surfaces) {
    std::vector<Step> steps;
    for (const Element& child : element.Children()) {
        if (child.Name() != "paint")
            steps.push_back({ReadShape(child, surfaces), ReadOperation(child), child.Number("k", 0)});
    }
    return [steps = std::move(steps), grow = element.Number("grow", 0)](vec3 point) {
        float distance = Far;
        // A step acts on what stands before it, so a shape added after a cut is not cut.
        // Subtracting from or intersecting with the empty start leaves it empty.
        for (const Step& step : steps)
            distance = Apply(step, distance, step.shape(point));
        return distance - grow;
    };
}

vec3 Gradient(const Field& field, vec3 point, float spread) {
    // Four samples at the corners of a tetrahedron; the start keeps the result from being zero.
    vec3 sum(1e-9f);
    for (const vec3 corner : {vec3(1, -1, -1), vec3(-1, -1, 1), vec3(-1, 1, -1), vec3(1, 1, 1)})
        sum += corner * field(point + corner * spread);
    // For an even slope the four samples add up to 4 * spread times that slope.
    return sum / (4 * spread);
}

vec3 StepToSurface(const Field& field, vec3 point, float limit) {
    const vec3 slope = Gradient(field, point);
    // Dividing by the slope corrects a field that rises too slowly or too fast: 0.1 at a slope of
    // 0.5 means a step of 0.2. A negative distance moves the point outwards.
    return point - glm::normalize(slope) * std::clamp(field(point) / glm::length(slope), -limit, limit);
}

} // namespace Bake

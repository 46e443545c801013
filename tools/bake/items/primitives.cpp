// Every primitive is centred on the origin, with y as its axis; an extrusion runs along z.
#include "bake/items/primitives.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Bake {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Turns a shape element into a function that gives the signed distance at a point. PrimitiveOf
// looks up the element's name in a table, and the reader found there parses the attributes once
// and returns a lambda that holds the values. Cylinder and extrusion join two distances through
// Bevel; lathe and extrusion share ReadOutline and DistanceToPolygon. A tube becomes a chain of
// round cones, of which the nearest counts.
constexpr float DefaultRounding = 0.04f;
constexpr int DefaultTubeSmoothing = 3;
constexpr float Far = 1e9f;

/// Chaikin's corner cutting. An open line keeps its ends.
template <class Point>
std::vector<Point> Smoothed(std::vector<Point> points, int rounds, bool isClosed) {
    // A round swaps each edge for points at a quarter and three quarters of it, so n closed points
    // become 2n and n open ones 2(n - 1). Three open points grow to 4, 6 and then 10.
    for (int round = 0; round < rounds; ++round) {
        std::vector<Point> cut;
        for (std::size_t i = 0; i < points.size() - (isClosed ? 0 : 1); ++i) {
            for (const float along : {0.25f, 0.75f})
                cut.push_back(glm::mix(points[i], points[(i + 1) % points.size()], along));
        }
        if (!isClosed) {
            cut.front() = points.front();
            cut.back() = points.back();
        }
        points = std::move(cut);
    }
    return points;
}

// The nearest edge gives the distance and the number of crossed edges gives the sign, so the
// corners may wind either way. There must be at least one corner.
float DistanceToPolygon(const std::vector<vec2>& corners, vec2 point) {
    float nearestSquared = Far;
    bool isInside = false;
    vec2 previous = corners.back();
    for (const vec2 corner : corners) {
        const vec2 edge = previous - corner;
        const vec2 offset = point - corner;
        // The tiny term keeps an edge between two equal corners from dividing zero by zero.
        const vec2 miss =
            offset - edge * std::clamp(glm::dot(offset, edge) / (glm::dot(edge, edge) + 1e-12f), 0.0f, 1.0f);
        nearestSquared = std::min(nearestSquared, glm::dot(miss, miss));

        // The side flips for an edge that crosses the ray from the point towards +x. Pairing >=
        // with < makes the edge half open, so a ray through a shared corner does not count it
        // twice.
        const bool isAbove = point.y >= corner.y;
        if (isAbove == (point.y < previous.y) && isAbove == (edge.x * offset.y > edge.y * offset.x))
            isInside = !isInside;
        previous = corner;
    }
    return isInside ? -std::sqrt(nearestSquared) : std::sqrt(nearestSquared);
}

/// The intersection of two solids that meet at a right angle, its edge rounded off.
float Bevel(float first, float second, float rounding) {
    // Both faces are drawn in by the rounding and the result is grown back, so flat faces stay
    // put. With a rounding of 0.04, distances 0 and -1 give 0, while the sharp edge at 0 and 0
    // gives 0.057 - 0.04 = 0.017, just outside.
    const vec2 beyond = vec2(first, second) + rounding;
    return std::min(std::max(beyond.x, beyond.y), 0.0f) + glm::length(glm::max(beyond, 0.0f)) - rounding;
}

/// With `isSymmetric`, the points give the right half of the outline.
std::vector<vec2> ReadOutline(const Element& element, bool isSymmetric) {
    const std::vector<float> numbers = element.Numbers("pts", 2);
    std::vector<vec2> corners;
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        corners.emplace_back(numbers[i], numbers[i + 1]);
    if (corners.size() < 3)
        element.Fail("an outline needs three points or more");

    // Walking backwards appends the left half in the order that closes the loop. Points on the
    // axis are not doubled: (0,1), (1,0), (0,-1) gains just (-1,0).
    for (std::size_t i = isSymmetric ? corners.size() : 0; i-- > 0;) {
        if (corners[i].x != 0)
            corners.push_back(corners[i] * vec2(-1, 1));
    }
    return Smoothed(corners, element.Integer("smooth", 0), true);
}

Field Sphere(const Element& element) {
    return [radii = ReadVector(element, "r", 1)](vec3 point) {
        // The shift keeps the centre from dividing zero by zero. For equal radii the result is
        // exact: radius 2 at distance 4 gives 2 * 1 / 1 = 2. For unequal radii it is an estimate.
        const vec3 scaled = (point + 1e-6f) / radii;
        const float reach = glm::length(scaled);
        return reach * (reach - 1) / glm::length(scaled / radii);
    };
}

Field Box(const Element& element) {
    return [half = ReadVector(element, "half", 1), rounding = element.Number("round", DefaultRounding)](vec3 point) {
        const vec3 beyond = glm::abs(point) - half + rounding;
        return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max({beyond.x, beyond.y, beyond.z}), 0.0f) -
               rounding;
    };
}

Field Torus(const Element& element) {
    return [ring = element.Number("R"), radius = element.Number("r")](vec3 point) {
        return glm::length(vec2(glm::length(vec2(point.x, point.z)) - ring, point.y)) - radius;
    };
}

Field Cylinder(const Element& element) {
    const float rounding = element.Number("round", DefaultRounding);
    return [radius = element.Number("r"), halfHeight = element.Number("h"), rounding](vec3 point) {
        return Bevel(glm::length(vec2(point.x, point.z)) - radius, std::abs(point.y) - halfHeight, rounding);
    };
}

/// The skin around two balls.
class RoundCone {
public:
    // The added length keeps two balls at one spot from dividing by zero. The clamp covers a ball
    // that swallows the other, where no cone touches both. The axis needs the length, so the
    // fields must stay in this order.
    RoundCone(vec4 from, vec4 to)
        : _start(from), _length(glm::distance(vec3(from), vec3(to)) + 1e-6f), _axis(vec3(to - from) / _length),
          _radii(from.w, to.w), _lean(std::tan(std::asin(std::clamp((to.w - from.w) / _length, -0.95f, 0.95f)))) {}

    float DistanceTo(vec3 point) const {
        const vec3 offset = point - _start;
        const float along = glm::dot(offset, _axis);
        // The nearest ball lies further towards the thick end the further the point is from the
        // axis. Radii 0.1 and 0.4 at 0.5 apart lean by 0.75, so a point 0.4 beside the start
        // measures from 0.3 along.
        const float nearest = std::clamp(along + glm::length(offset - _axis * along) * _lean, 0.0f, _length);
        return glm::length(offset - _axis * nearest) - glm::mix(_radii.x, _radii.y, nearest / _length);
    }

private:
    vec3 _start;
    float _length;
    vec3 _axis;
    vec2 _radii;
    float _lean;
};

Field Tube(const Element& element) {
    const std::vector<float> numbers = element.Numbers("pts", 4);
    std::vector<vec4> balls;
    for (std::size_t i = 0; i < numbers.size(); i += 4)
        balls.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]);
    if (balls.size() < 2)
        element.Fail("a tube needs two points or more");
    // The radius is the fourth component, so smoothing blends thickness along with position.
    if (balls.size() > 2)
        balls = Smoothed(balls, element.Integer("smooth", DefaultTubeSmoothing), false);

    std::vector<RoundCone> cones;
    for (std::size_t i = 1; i < balls.size(); ++i)
        cones.emplace_back(balls[i - 1], balls[i]);
    return [cones](vec3 point) {
        float distance = Far;
        for (const RoundCone& cone : cones)
            distance = std::min(distance, cone.DistanceTo(point));
        return distance;
    };
}

Field Lathe(const Element& element) {
    // The mirrored half closes the outline across the axis. With one half alone, the closing edge
    // on the axis would count as surface.
    return [outline = ReadOutline(element, true), grow = element.Number("grow", 0)](vec3 point) {
        return DistanceToPolygon(outline, {glm::length(vec2(point.x, point.z)), point.y}) - grow;
    };
}

Field Extrude(const Element& element) {
    const float halfDepth = element.Number("h");
    const float rounding = element.Number("round", DefaultRounding);
    const float grow = element.Number("grow", 0);
    return [outline = ReadOutline(element, element.Has("sym")), halfDepth, rounding, grow](vec3 point) {
        return Bevel(DistanceToPolygon(outline, vec2(point)) - grow, std::abs(point.z) - halfDepth, rounding);
    };
}

// The middle column is the list of attributes that ReadShape allows, so an attribute that a reader
// starts to use must be added there too.
constexpr Primitive Primitives[] = {
    {"sphere", "r", Sphere},
    {"box", "half round", Box},
    {"torus", "R r", Torus},
    {"cylinder", "r h round", Cylinder},
    {"tube", "pts smooth", Tube},
    {"lathe", "pts smooth grow", Lathe},
    {"extrude", "pts smooth grow h round sym", Extrude},
};

} // namespace

const Primitive& PrimitiveOf(const Element& element) {
    const auto primitive = std::ranges::find(Primitives, element.Name(), &Primitive::name);
    if (primitive == std::end(Primitives))
        element.Fail(fmt::format("<{}> is no shape", element.Name()));
    return *primitive;
}

vec3 ReadVector(const Element& element, const char* attribute, float fallback) {
    const std::vector<float> numbers = element.Numbers(attribute);
    return numbers.size() == 3 ? vec3(numbers[0], numbers[1], numbers[2]) : vec3(element.Number(attribute, fallback));
}

} // namespace Bake

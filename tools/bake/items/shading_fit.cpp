// A least-squares fit to three samples in every triangle, solved by a few rounds of relaxation.
#include "bake/items/shading_fit.h"

#include "bake/items/solid.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Bake {
namespace {

using glm::vec3;
using glm::vec4;

// Fits a normal and an openness to the points of one part, so that blending them across the
// triangles comes close to the true solid. TakeSamples measures three places in each triangle,
// with OpennessAt casting short rays for those that are not buried. FitShading then starts from
// zero and repeatedly hands each sample's remaining error back to its three corners. The indices
// must come in threes and refer to the part's painted points.
constexpr int NormalRounds = 8;
// Occlusion has sharp edges, at which a closer fit overshoots.
constexpr int OpennessRounds = 2;
constexpr int Rays = 8;
constexpr float RayStops[] = {0.08f, 0.2f, 0.4f};
constexpr float GoldenAngle = 2.4f;
constexpr float BuriedOpenness = 0.5f;
// Low enough that buried samples hardly darken a visible neighbour, but not zero, so a point with
// buried samples alone still settles near their value.
constexpr float BuriedWeight = 0.02f;

struct Sample {
    glm::uvec3 corners;
    // The weights of the three corners at the sample, which add up to 1.
    vec3 shares;
    /// The normal, then the openness.
    vec4 value;
    vec4 weight;
};

float OpennessAt(const Model& model, vec3 point, vec3 normal) {
    const vec3 across = glm::normalize(glm::cross(normal, vec3(0.31f, 0.77f, 0.56f)));
    const vec3 up = glm::cross(normal, across);
    float sum = 0;
    for (float ray = 0; ray < Rays; ++ray) {
        // The added 3 keeps rays away from the horizon: the last has a spread of 0.83 and a rise
        // of 0.56, so the division by the rise below stays tame.
        const float spread = std::sqrt((ray + 0.5f) / (Rays + 3));
        const float rise = std::sqrt(1 - spread * spread);
        const vec3 direction =
            (across * std::cos(ray * GoldenAngle) + up * std::sin(ray * GoldenAngle)) * spread + normal * rise;

        float clearance = 1;
        // Over a flat face the distance equals stop * rise, which gives 1.4 and is capped at 1. A
        // ray thus darkens once its clearance falls below 0.6 of that.
        for (const float stop : RayStops)
            clearance = std::min(clearance, 0.4f + model.DistanceTo(point + direction * stop) / (stop * rise));
        sum += std::max(clearance, 0.0f);
    }
    return sum / Rays;
}

std::vector<Sample> TakeSamples(const Model& model, std::size_t part, const std::vector<unsigned>& indices) {
    const Field& solid = model.solids[part];
    const std::vector<vec3>& points = model.parts[part].painted.points;
    std::vector<Sample> samples;
    for (std::size_t first = 0; first < indices.size(); first += 3) {
        const glm::uvec3 corners(indices[first], indices[first + 1], indices[first + 2]);
        const glm::mat3 triangle(points[corners.x], points[corners.y], points[corners.z]);
        // This is twice the area, which does no harm because weights matter only relative to each
        // other.
        const float area = glm::length(glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]));

        for (const vec3 shares : {vec3(4, 1, 1) / 6.0f, vec3(1, 4, 1) / 6.0f, vec3(1, 1, 4) / 6.0f}) {
            const vec3 point = StepToSurface(solid, triangle * shares, 0.03f);
            const vec3 normal = glm::normalize(Gradient(solid, point, 0.012f));
            const bool isBuried = model.IsBuried(point, part, 0);
            samples.push_back({corners, shares,
                               vec4(normal, isBuried ? BuriedOpenness : OpennessAt(model, point, normal)),
                               area * vec4(1, 1, 1, isBuried ? BuriedWeight : 1)});
        }
    }
    return samples;
}

} // namespace

std::vector<PointShading> FitShading(const Model& model, std::size_t part, const std::vector<unsigned>& indices) {
    const std::vector<Sample> samples = TakeSamples(model, part, indices);
    std::vector<vec4> fitted(model.parts[part].painted.points.size(), vec4(0));
    std::vector<vec4> totalWeight(fitted.size(), vec4(1e-12f));
    for (const Sample& sample : samples) {
        for (int corner = 0; corner < 3; ++corner)
            totalWeight[sample.corners[corner]] += sample.weight * sample.shares[corner];
    }

    for (int round = 0; round < NormalRounds; ++round) {
        // Errors are measured against a copy, so the order of the samples within a round does not
        // sway the result.
        const std::vector<vec4> before = fitted;
        for (const auto& [corners, shares, value, weight] : samples) {
            vec4 miss = value - glm::mat3x4(before[corners.x], before[corners.y], before[corners.z]) * shares;
            // Openness freezes here while normals go on. In a lone triangle with samples 1, 0 and
            // 0, the first corner reaches 0.67, then 0.92; endless rounds would approach 1.67.
            if (round >= OpennessRounds)
                miss.w = 0;
            for (int corner = 0; corner < 3; ++corner)
                fitted[corners[corner]] += miss * weight * shares[corner] / totalWeight[corners[corner]];
        }
    }

    std::vector<PointShading> shading;
    // Blended normals lose their unit length. The small shift also gives a point that no triangle
    // uses a valid direction instead of a division by zero.
    for (const vec4 value : fitted)
        shading.push_back({glm::normalize(vec3(value) + 1e-6f), std::clamp(value.w, 0.0f, 1.0f)});
    return shading;
}

} // namespace Bake

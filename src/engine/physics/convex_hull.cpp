/*
 * Reduces a cloud of points to a few that reach about as far in a fixed set of directions. Each
 * direction remembers its farthest point and how far the picks reach so far, and the widest gap
 * decides the next pick. The picks are then shifted so that their mean is the origin.
 */
#include "engine/physics/convex_hull.h"

#include "engine/assets/mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int ProbeCount = 160;

/// How far the model, and the hull picked so far, reach in one direction.
struct Probe {
    glm::vec3 Direction;
    glm::vec3 Farthest;
    float HullReach;

    float Shortfall() const { return glm::dot(Farthest, Direction) - HullReach; }
};

/// Directions spread evenly over the sphere, along a golden-angle spiral.
glm::vec3 ProbeDirection(int index) {
    constexpr float GoldenAngle = 2 * std::numbers::pi_v<float> * (2 - std::numbers::phi_v<float>);
    // Runs from 0.99375 at index 0 to -0.99375 at 159, so no probe sits on a pole, where the
    // radius would be zero.
    const float height = 1 - static_cast<float>(2 * index + 1) / ProbeCount;
    const float radius = std::sqrt(1 - height * height);
    const float angle = GoldenAngle * static_cast<float>(index);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

std::vector<Probe> ProbesOf(std::span<const glm::vec3> points) {
    std::vector<Probe> probes;
    for (int index = 0; index < ProbeCount; ++index) {
        const glm::vec3 direction = ProbeDirection(index);
        const auto reach = [direction](glm::vec3 point) { return glm::dot(point, direction); };
        // With no point picked the shortfall is huge for every probe, so the first pick needs no
        // special case.
        probes.push_back({direction, std::ranges::max(points, {}, reach), std::numeric_limits<float>::lowest()});
    }
    return probes;
}

} // namespace

ConvexHull ConvexHull::Around(std::span<const glm::vec3> points) {
    if (points.empty())
        throw std::invalid_argument("A collider needs at least one point.");

    ConvexHull hull;
    std::vector<Probe> probes = ProbesOf(points);
    while (hull.Points.size() < MaxPoints) {
        const Probe worst = std::ranges::max(probes, {}, &Probe::Shortfall);
        // A pick closes the gap of its own probe, so it is not picked twice for it, and a simple
        // model ends before `MaxPoints`.
        if (worst.Shortfall() <= 0)
            break;
        hull.Points.push_back(worst.Farthest);
        for (Probe& probe : probes)
            probe.HullReach = std::max(probe.HullReach, glm::dot(worst.Farthest, probe.Direction));
    }

    // Picks at x = 0 and x = 4 give a centre of 2 and are stored as -2 and 2.
    for (glm::vec3 point : hull.Points)
        hull.Centre += point / static_cast<float>(hull.Points.size());
    for (glm::vec3& point : hull.Points)
        point -= hull.Centre;
    return hull;
}

ConvexHull ConvexHull::OfMesh(const Mesh& mesh) {
    std::vector<glm::vec3> points;
    for (const MeshVertex& vertex : mesh.vertices)
        points.push_back(vertex.position);
    return Around(points);
}

} // namespace Engine

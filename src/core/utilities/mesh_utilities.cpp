/*
 * Rebuilds a mesh triangle by triangle, putting each corner into a group of nearby vertices and
 * writing one vertex per group. Sub-meshes are handled one after another with groups of their own,
 * so vertices never merge across their border. The result grows in a separate mesh and replaces
 * the input at the very end.
 */
#include "core/utilities/mesh_utilities.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace Corvantis::Tessary::TessaryMeshUtilities {
namespace {

// The first vertex to join supplies everything but the position, which is the mean of all members.
// A group starts with a Count of 1, so Mean never divides by zero.
struct VertexGroup {
    Engine::MeshVertex Representative;
    glm::vec3 PositionSum;
    int Count;

    glm::vec3 Mean() const { return PositionSum / static_cast<float>(Count); }
};

/// Adds the vertex to the newest group that is near enough, or to a new one, and answers that group's place.
std::size_t Join(std::vector<VertexGroup>& groups, const Engine::MeshVertex& vertex, float distance) {
    // The mean moves as vertices join, so the order of the triangles affects the result. With a
    // distance of 1, points at 0 and 0.8 give a mean of 0.4, and one at 1.3 still joins, though it
    // is 1.3 from the first.
    for (std::size_t place = groups.size(); place-- > 0;) {
        if (VertexGroup& group = groups[place]; glm::distance(group.Mean(), vertex.position) < distance) {
            group.PositionSum += vertex.position;
            ++group.Count;
            return place;
        }
    }
    groups.push_back({vertex, vertex.position, 1});
    return groups.size() - 1;
}

void AddWelded(Engine::Mesh& welded, const Engine::Mesh& mesh, Engine::SubMesh part, float distance) {
    const std::size_t base = welded.vertices.size();
    std::vector<VertexGroup> groups;
    // Indices are read in threes, so their number must be a multiple of three. The first corner
    // decides which sub-mesh a triangle belongs to.
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
        if (!part.Holds(mesh.indices[first]))
            continue;
        std::array<std::size_t, 3> corners{};
        for (std::size_t corner = 0; corner < corners.size(); ++corner)
            corners[corner] = base + Join(groups, mesh.vertices[mesh.indices[first + corner]], distance);
        if (corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2])
            welded.indices.insert(welded.indices.end(), corners.begin(), corners.end());
    }

    welded.subMeshes.push_back({static_cast<std::uint32_t>(base), static_cast<std::uint32_t>(groups.size())});
    for (const VertexGroup& group : groups)
        welded.vertices.emplace_back(group.Representative).position = group.Mean();
}

} // namespace

void CollapseSharedVertices(Engine::Mesh& mesh, float distance) {
    Engine::Mesh welded;
    for (Engine::SubMesh part : mesh.subMeshes)
        AddWelded(welded, mesh, part, distance);
    // Checked before the input is touched, so the exception leaves the mesh as it was.
    if (welded.vertices.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("The welded mesh has too many vertices.");
    if (welded.vertices.size() != mesh.vertices.size())
        mesh = std::move(welded);
}

} // namespace Corvantis::Tessary::TessaryMeshUtilities

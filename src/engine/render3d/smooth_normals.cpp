/*
 * Averages the normals of vertices that share a position and caches the result by the mesh's
 * address. `Prepare` fills the cache, and `Find` only reads it. Entries watch their mesh through a
 * weak pointer, so the cache keeps no mesh alive.
 */
#include "engine/render3d/smooth_normals.h"

#include <array>
#include <map>

namespace Engine {

std::vector<glm::vec3> SmoothNormals(const Mesh& mesh) {
    constexpr float MinLength = 1e-5f;
    const auto placeOf = [](const MeshVertex& vertex) {
        return std::array{vertex.position.x, vertex.position.y, vertex.position.z};
    };

    struct Place {
        glm::vec3 Sum{0};
        int Count = 0;
    };
    // Keyed by the exact coordinates: positions that differ in the last bit are separate places.
    std::map<std::array<float, 3>, Place> places;
    for (const MeshVertex& vertex : mesh.vertices) {
        Place& place = places[placeOf(vertex)];
        place.Sum += vertex.normal;
        ++place.Count;
    }

    std::vector<glm::vec3> normals;
    for (const MeshVertex& vertex : mesh.vertices) {
        const Place& place = places.at(placeOf(vertex));
        // Normals (1, 0, 0) and (0, 1, 0) at one place both become about (0.71, 0.71, 0). Opposite
        // ones sum to zero, which `normalize` would turn into NaN.
        if (place.Count == 1)
            normals.push_back(vertex.normal);
        else
            normals.push_back(glm::length(place.Sum) > MinLength ? glm::normalize(place.Sum) : glm::vec3{0});
    }
    return normals;
}

void OutlinedMeshes::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || IsPrepared(*mesh))
        return;
    // A mesh that has gone may leave its address to a new one.
    std::erase_if(_meshes, [](const auto& entry) { return entry.second.Shape.expired(); });
    _meshes[mesh.get()] = {mesh, std::make_shared<const std::vector<glm::vec3>>(SmoothNormals(*mesh))};
    // The chain ends at the first mesh that is null or already prepared.
    Prepare(mesh->coarser);
}

bool OutlinedMeshes::IsPrepared(const Mesh& mesh) const {
    const auto found = _meshes.find(&mesh);
    return found != _meshes.end() && !found->second.Shape.expired();
}

OutlinedMeshes::Normals OutlinedMeshes::Find(const Mesh& mesh) const {
    return IsPrepared(mesh) ? _meshes.at(&mesh).SmoothNormals : nullptr;
}

} // namespace Engine

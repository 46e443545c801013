#include "engine/render3d/smooth_normals.h"

#include <array>
#include <map>

namespace Engine {

std::vector<glm::vec3> SmoothNormals(const Mesh& mesh) {
    constexpr float MinLength = 1e-5f;
    const auto placeOf = [](const MeshVertex& vertex) {
        return std::array{vertex.position.x, vertex.position.y, vertex.position.z};
    };

    std::map<std::array<float, 3>, glm::vec3> sums;
    for (const MeshVertex& vertex : mesh.vertices)
        sums.try_emplace(placeOf(vertex), 0.0f).first->second += vertex.normal;

    std::vector<glm::vec3> normals;
    for (const MeshVertex& vertex : mesh.vertices) {
        const glm::vec3 sum = sums.at(placeOf(vertex));
        normals.push_back(glm::length(sum) > MinLength ? glm::normalize(sum) : glm::vec3{0});
    }
    return normals;
}

void OutlinedMeshes::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || IsPrepared(*mesh))
        return;
    // A mesh that has gone may leave its address to a new one.
    std::erase_if(_meshes, [](const auto& entry) { return entry.second.Shape.expired(); });
    _meshes[mesh.get()] = {mesh, std::make_shared<const std::vector<glm::vec3>>(SmoothNormals(*mesh))};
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

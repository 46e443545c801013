// Normals along which a mesh can be widened without tearing at its creases.
#pragma once

#include "engine/assets/mesh.h"

#include <map>
#include <memory>

namespace Engine {

/// One for each vertex: the mean of the normals of all vertices at exactly its position, or zero where they cancel. A
/// vertex alone at its position keeps its own normal.
std::vector<glm::vec3> SmoothNormals(const Mesh& mesh);

/// The meshes that are widened into outlines, each with its smooth normals, worked out once for as long as the mesh
/// lives. A mesh that was never prepared is widened along its own normals.
class OutlinedMeshes {
public:
    using Normals = std::shared_ptr<const std::vector<glm::vec3>>;

    /// Does nothing for a mesh that is prepared already. Its coarser form comes with it.
    void Prepare(const std::shared_ptr<const Mesh>& mesh);
    bool IsPrepared(const Mesh& mesh) const;
    /// Null for a mesh that is not prepared.
    Normals Find(const Mesh& mesh) const;

private:
    struct Entry {
        std::weak_ptr<const Mesh> Shape;
        Normals SmoothNormals;
    };

    std::map<const Mesh*, Entry> _meshes;
};

} // namespace Engine

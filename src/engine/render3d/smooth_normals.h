// Normals along which a mesh can be widened without tearing at its creases.
#pragma once

#include "engine/assets/mesh.h"

namespace Engine {

/// One for each vertex: the mean of the normals of all vertices at exactly its position, or zero where they cancel.
std::vector<glm::vec3> SmoothNormals(const Mesh& mesh);

} // namespace Engine

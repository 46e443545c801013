// Turns a model into meshes of a given number of triangles.
#pragma once

#include "bake/items/model.h"
#include "engine/assets/mesh.h"

namespace Bake {

/// Both give a mesh centred on the origin, of the item's size and in the world's left-handed axes. It exceeds the
/// budget only when the model has too many small pieces to fit.
Engine::Mesh ShadedMesh(const Model& model, std::size_t triangleBudget);
/// Positions only, for shadows and collision.
Engine::Mesh OutlineMesh(const Model& model, std::size_t triangleBudget);

} // namespace Bake

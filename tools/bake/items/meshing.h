// Turns a model into meshes of a given number of triangles.
#pragma once

#include "bake/items/model.h"
#include "engine/assets/mesh.h"

#include <optional>

namespace Bake {

/// Both give a mesh centred on the origin, of the item's size and in the world's left-handed axes. It exceeds the
/// budget only when the model has too many small pieces to fit. A coarser form, for where the item is drawn small,
/// keeps every colour border of the mesh, so that no mark is lost or misshapen; its budget gives way to them.
Engine::Mesh ShadedMesh(const Model& model, std::size_t triangleBudget,
                        std::optional<std::size_t> coarserBudget = std::nullopt);
/// The mesh that the field draws, of the item's "triangles", with its coarser form.
Engine::Mesh FieldMesh(const Model& model, const Element& item);
/// Positions only, for shadows and collision.
Engine::Mesh OutlineMesh(const Model& model, std::size_t triangleBudget);

} // namespace Bake

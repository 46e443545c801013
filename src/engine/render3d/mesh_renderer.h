// Shows a mesh at its node.
#pragma once

#include "engine/assets/mesh.h"
#include "engine/render3d/material.h"
#include "engine/scene/component.h"

namespace Engine {

/// The node layers on which meshes are drawn.
namespace RenderLayers {
/// Under the screens, with shadows.
constexpr std::string_view Field = "Item3d";
/// Over the screens.
constexpr std::string_view Collected = "CollectedItems";
/// Over the screens too, for a node of a canvas: it is seen from the front, in the canvas's units, and needs no camera.
constexpr std::string_view OnCanvas = "OnCanvas";
} // namespace RenderLayers

/// The node must be scaled evenly.
class MeshRenderer final : public Component {
public:
    std::shared_ptr<const Mesh> SharedMesh;
    /// A coarser mesh that casts the shadow. Without one there is no shadow.
    std::shared_ptr<const Mesh> ShadowMesh;
    /// One for each sub-mesh. Any further ones draw the whole mesh again.
    std::vector<MaterialPtr> Materials;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine

/*
 * `MeshLayers` keeps a bare pointer to each running renderer, so enabling adds it and disabling
 * takes it out.
 */
#include "engine/render3d/mesh_renderer.h"

#include "engine/render3d/mesh_layers.h"
#include "engine/scene/world.h"

namespace Engine {

void MeshRenderer::OnEnabled() {
    GetWorld().Get<MeshLayers>().Add(*this);
}

void MeshRenderer::OnDisabled() {
    GetWorld().Get<MeshLayers>().Remove(*this);
}

} // namespace Engine

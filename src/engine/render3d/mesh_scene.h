// One layer of meshes as the camera sees it in one frame. Two equal scenes give the same picture.
#pragma once

#include "engine/assets/mesh.h"
#include "engine/camera/camera.h"
#include "engine/render3d/material.h"

#include <optional>

namespace Engine {

/// One material on one mesh.
struct MeshDraw {
    std::shared_ptr<const Mesh> Shape;
    /// None for the whole mesh.
    std::optional<std::size_t> SubMesh;
    /// Set on at most one draw of each mesh.
    std::shared_ptr<const Mesh> ShadowShape;
    Material Look;
    /// Into the scene's space: x and y from the middle of the screen, z the height above the floor, in world units.
    Mat4 Placement{1};

    bool operator==(const MeshDraw&) const = default;
};

struct MeshScene {
    glm::ivec2 ScreenSize{0};
    /// From the middle of the screen to its top right corner, in world units.
    Vec2 HalfExtent{1};
    AntialiasingMode Antialiasing = AntialiasingMode::None;
    bool HasShadows = false;
    /// Stays 0 unless a material moves with time.
    float Time = 0;
    std::vector<MeshDraw> Draws;

    bool operator==(const MeshScene&) const = default;
};

} // namespace Engine

// One layer of meshes as the camera sees it in one frame. Its space has x and y running from the middle of the screen
// and z as the height above the floor, all in world units.
#pragma once

#include "engine/assets/mesh.h"
#include "engine/camera/camera.h"
#include "engine/render3d/material.h"

#include <optional>

namespace Engine {

/// Which way a shadow falls, and how far, for each unit of height.
constexpr Vec2 ShadowSlant{0.26f, -0.36f};

/// One material on one mesh.
struct MeshDraw {
    /// The renderer's number and the material's place in it. It names the draw from frame to frame.
    std::pair<std::uint64_t, std::size_t> Key;
    std::shared_ptr<const Mesh> Shape;
    /// Along which an outline widens `Shape`; without them it widens along the mesh's normals.
    std::shared_ptr<const std::vector<Vec3>> SmoothNormals;
    /// None for the whole mesh.
    std::optional<std::size_t> SubMesh;
    /// Set on at most one draw of each mesh.
    std::shared_ptr<const Mesh> ShadowShape;
    Material Look;
    Mat4 Placement{1};
    /// Of a ball around the placed origin that holds all that is drawn.
    float Radius = 0;

    Rect Bounds() const { return {Vec2{Placement[3]} - Radius, Vec2{Placement[3]} + Radius}; }
};

struct MeshView {
    glm::ivec2 ScreenSize{0};
    /// From the middle of the screen to its top right corner.
    Vec2 HalfExtent{1};
    AntialiasingMode Antialiasing = AntialiasingMode::None;
    bool HasShadows = false;

    float PixelsPerUnit() const { return static_cast<float>(ScreenSize.y) / (2 * HalfExtent.y); }
    /// In world units.
    float OutlineWidthOf(const Material& material) const { return material.OutlineWidth / 1000 * 2 * HalfExtent.y; }
    bool operator==(const MeshView&) const = default;
};

struct MeshScene {
    MeshView View;
    /// Moves the electric materials.
    float Time = 0;
    /// In the order of their keys.
    std::vector<MeshDraw> Draws;
};

} // namespace Engine

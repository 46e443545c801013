// Triangle meshes, the prefabs that place them, and the form in which both are baked.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct MeshVertex {
    glm::vec3 position{};
    glm::vec3 normal{};
    /// Where the vertex finds its colour in the palette texture; (0, 0) is the top left corner.
    glm::vec2 uv{};
    /// Which layer of a texture array holds that palette. Baked as 0; set by whoever builds the array.
    float layer = 0;
    /// How much ambient light reaches the vertex, 255 being all of it.
    std::uint8_t openness = 255;
    std::uint8_t gloss = 0;
    std::uint8_t metal = 0;
    std::uint8_t unused = 0;
};

/// A range of vertices that one texture paints.
struct SubMesh {
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;

    bool Holds(std::uint32_t vertex) const { return vertex >= firstVertex && vertex < firstVertex + vertexCount; }
};

/// Models are left-handed, like the world: +y is their top and their face looks along -z. Seen from outside, a
/// triangle runs counter-clockwise.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<SubMesh> subMeshes;
    /// The same shape in fewer triangles, with as many sub-meshes, to be drawn where it looks small. May be null.
    std::shared_ptr<const Mesh> coarser;
};

/// An item's mesh, about one unit across, with the way it is shown.
struct ItemPrefab {
    std::shared_ptr<const Mesh> mesh;
    glm::vec3 scale{1};
    /// Centres the item in its slot, in world units along the camera's axes.
    glm::vec3 stashPosition{};
    /// The pose of the item's icon, for a camera that looks along +z.
    glm::quat stashRotation{1, 0, 0, 0};
    /// The scale, in world units, at which the item fills a slot in that pose.
    float stashScale = 1;
};

std::string EncodeMesh(const Mesh& mesh);
std::string EncodePrefab(const ItemPrefab& prefab);

/// Both throw `std::runtime_error` when the bytes are not whole and consistent.
Mesh DecodeMesh(std::string_view bytes);
ItemPrefab DecodePrefab(std::string_view bytes);

} // namespace Engine

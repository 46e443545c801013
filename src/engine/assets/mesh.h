// A triangle mesh, and the form in which it is baked.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct MeshVertex {
    glm::vec3 position{};
    glm::vec3 normal{};
    /// Where the vertex finds its colour in the palette texture; (0, 0) is the top left corner.
    glm::vec2 uv{};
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
};

/// Models are left-handed, like the world: +y is their top and their face looks along -z. Seen from outside, a
/// triangle runs counter-clockwise.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    /// A much coarser surface over the same vertices, for casting shadows.
    std::vector<std::uint16_t> shadowIndices;
    std::vector<SubMesh> subMeshes;
};

std::string EncodeMesh(const Mesh& mesh);

/// Throws `std::runtime_error` when the bytes are not a whole, consistent mesh.
Mesh DecodeMesh(std::string_view bytes);

} // namespace Engine

// A baked mesh is a signature followed by its arrays, each led by its length, then a byte that says whether its coarser
// version follows, baked the same way. A prefab is its pose, then a mesh.
#include "engine/assets/mesh.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {
namespace {

constexpr std::string_view Signature = "MSH1";

void Require(bool condition) {
    if (!condition)
        throw std::runtime_error("The mesh is damaged.");
}

// Works as a cursor: the caller's view shrinks by what was taken, so successive calls walk through
// the data. The length is checked before anything is cut.
std::string_view Take(std::string_view& bytes, std::size_t count) {
    Require(count <= bytes.size());
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(count);
    return taken;
}

// Copies the values as they lie in memory, left to right. Changing a field's type or order in
// MeshVertex or SubMesh therefore changes the baked format.
template <class... T>
void Write(std::string& bytes, const T&... values) {
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

// Must name the same types in the same order as the matching Write. memcpy is used because the
// stored bytes need not be aligned for T.
template <class... T>
void Read(std::string_view& bytes, T&... values) {
    (std::memcpy(&values, Take(bytes, sizeof values).data(), sizeof values), ...);
}

template <class T>
void WriteArray(std::string& bytes, const std::vector<T>& values) {
    const auto count = static_cast<std::uint32_t>(values.size());
    Write(bytes, count);
    bytes.append(reinterpret_cast<const char*>(values.data()), count * sizeof(T));
}

template <class T>
void ReadArray(std::string_view& bytes, std::vector<T>& values) {
    std::uint32_t count = 0;
    Read(bytes, count);
    // Taking the bytes before resizing makes a damaged count fail without a huge allocation: 600
    // indices need 1200 bytes still to be there.
    const std::string_view stored = Take(bytes, count * sizeof(T));
    values.resize(count);
    std::ranges::copy(stored, reinterpret_cast<char*>(values.data()));
}

Mesh ReadMesh(std::string_view& bytes) {
    Require(Take(bytes, Signature.size()) == Signature);
    Mesh mesh;
    ReadArray(bytes, mesh.vertices);
    ReadArray(bytes, mesh.indices);
    ReadArray(bytes, mesh.subMeshes);

    Require(std::ranges::all_of(mesh.indices, [&](std::size_t index) { return index < mesh.vertices.size(); }));
    // The sum is made in std::size_t, since in 32 bits a first vertex of 4294967295 plus a count
    // of 2 would wrap to 1 and pass.
    for (const SubMesh& range : mesh.subMeshes)
        Require(std::size_t{range.firstVertex} + range.vertexCount <= mesh.vertices.size());

    std::uint8_t hasCoarser = 0;
    Read(bytes, hasCoarser);
    if (hasCoarser) {
        mesh.coarser = std::make_shared<const Mesh>(ReadMesh(bytes));
        // Equal counts let one sub-mesh number address the same part in both versions.
        Require(mesh.coarser->subMeshes.size() == mesh.subMeshes.size());
    }
    return mesh;
}

} // namespace

std::string EncodeMesh(const Mesh& mesh) {
    std::string bytes(Signature);
    WriteArray(bytes, mesh.vertices);
    WriteArray(bytes, mesh.indices);
    WriteArray(bytes, mesh.subMeshes);
    Write(bytes, static_cast<std::uint8_t>(mesh.coarser != nullptr));
    return mesh.coarser ? bytes + EncodeMesh(*mesh.coarser) : bytes;
}

// The mesh must not be null here; it is dereferenced unchecked.
std::string EncodePrefab(const ItemPrefab& prefab) {
    std::string bytes;
    Write(bytes, prefab.scale, prefab.stashPosition, prefab.stashRotation, prefab.stashScale);
    return bytes + EncodeMesh(*prefab.mesh);
}

// ReadMesh consumes its view, so anything left over means the data is not a single mesh and is
// refused.
Mesh DecodeMesh(std::string_view bytes) {
    Mesh mesh = ReadMesh(bytes);
    Require(bytes.empty());
    return mesh;
}

ItemPrefab DecodePrefab(std::string_view bytes) {
    ItemPrefab prefab;
    Read(bytes, prefab.scale, prefab.stashPosition, prefab.stashRotation, prefab.stashScale);
    prefab.mesh = std::make_shared<const Mesh>(DecodeMesh(bytes));
    return prefab;
}

} // namespace Engine

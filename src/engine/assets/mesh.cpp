// A baked mesh is a signature followed by its four arrays, each led by its length.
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

std::string_view Take(std::string_view& bytes, std::size_t count) {
    Require(count <= bytes.size());
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(count);
    return taken;
}

template <class T>
void WriteArray(std::string& bytes, const std::vector<T>& values) {
    const auto count = static_cast<std::uint32_t>(values.size());
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    bytes.append(reinterpret_cast<const char*>(values.data()), count * sizeof(T));
}

template <class T>
void ReadArray(std::string_view& bytes, std::vector<T>& values) {
    std::uint32_t count = 0;
    std::memcpy(&count, Take(bytes, sizeof count).data(), sizeof count);
    const std::string_view stored = Take(bytes, count * sizeof(T));
    values.resize(count);
    std::ranges::copy(stored, reinterpret_cast<char*>(values.data()));
}

} // namespace

std::string EncodeMesh(const Mesh& mesh) {
    std::string bytes(Signature);
    WriteArray(bytes, mesh.vertices);
    WriteArray(bytes, mesh.indices);
    WriteArray(bytes, mesh.shadowIndices);
    WriteArray(bytes, mesh.subMeshes);
    return bytes;
}

Mesh DecodeMesh(std::string_view bytes) {
    Require(Take(bytes, Signature.size()) == Signature);
    Mesh mesh;
    ReadArray(bytes, mesh.vertices);
    ReadArray(bytes, mesh.indices);
    ReadArray(bytes, mesh.shadowIndices);
    ReadArray(bytes, mesh.subMeshes);

    const auto isVertex = [&](std::size_t index) { return index < mesh.vertices.size(); };
    Require(std::ranges::all_of(mesh.indices, isVertex) && std::ranges::all_of(mesh.shadowIndices, isVertex));
    for (const SubMesh& range : mesh.subMeshes)
        Require(std::size_t{range.firstVertex} + range.vertexCount <= mesh.vertices.size());
    return mesh;
}

} // namespace Engine

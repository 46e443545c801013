// The shader sources of the mesh passes. All of them work in the space of a `MeshScene`.
#pragma once

#include <string>

namespace Engine::Gl::MeshShaders {

/// How far a shadow falls, right and up, for each unit of height.
constexpr float ShadowSlantX = 0.26f;
constexpr float ShadowSlantY = -0.36f;

/// Takes a `MeshBatch::Vertex`. Uniform: `halfExtent`.
std::string MeshVertex();
/// Lays the vertex along the light onto the floor.
std::string CasterVertex();
/// Covers the viewport with four vertices and no buffer.
std::string CoverVertex();

/// Uniforms: `shadowMap`, `shadowStrength`, `pixelsPerUnit`, `opacity`.
std::string Surface();
/// Uniform: `time`.
std::string Electric();
std::string Flat();
/// Writes the height in red and the cover in green.
std::string Caster();

/// Uniforms: `picture`, `stride`.
std::string Blur();
/// These three take the uniform `picture`.
std::string FloorShadow();
std::string SmoothEdges();
std::string Copy();

} // namespace Engine::Gl::MeshShaders

// The shader sources of the mesh passes. All of them work in the space of a `MeshScene`.
#pragma once

#include <string>

namespace Engine::Gl::MeshShaders {

/// How far a shadow falls, right and up, for each unit of height.
constexpr float ShadowSlantX = 0.26f;
constexpr float ShadowSlantY = -0.36f;

// These three take a `MeshBatch::Vertex` and the uniform `halfExtent`.

/// Uniforms: `shadowMap`, `shadowStrength`, `opacity`.
std::string SurfaceVertex();
std::string HighlightVertex();
/// Lays the vertex along the light onto the floor.
std::string CasterVertex();

/// Covers the viewport with four vertices and no buffer.
std::string CoverVertex();

/// Uniform: `pixelsPerUnit`.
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

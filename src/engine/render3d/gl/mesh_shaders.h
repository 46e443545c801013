// The shader sources of the mesh passes. All of them work in the space of a `MeshScene`.
#pragma once

#include <string>

namespace Engine::Gl::MeshShaders {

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
/// Uniform: `picture`.
std::string SmoothEdges();
/// Copies `picture`, with the shadows of `shadowMap` beneath it or without.
std::string Copy(bool withFloorShadow);

} // namespace Engine::Gl::MeshShaders

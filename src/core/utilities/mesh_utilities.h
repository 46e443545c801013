// Welds the vertices of a mesh.
#pragma once

#include "engine/assets/mesh.h"

namespace Corvantis::Tessary::TessaryMeshUtilities {

/// Within each sub-mesh, replaces vertices closer than `distance` by one at their mean, and drops the triangles that
/// this flattens. A mesh that would keep its number of vertices is left as it is.
void CollapseSharedVertices(Engine::Mesh& mesh, float distance);

} // namespace Corvantis::Tessary::TessaryMeshUtilities

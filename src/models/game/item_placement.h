// Where a level's items appear before they fall into a heap. Nothing here is random.
#pragma once

#include "models/game_field/border_data.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Corvantis::Tessary {

/// Columns from bottom to top, left to right, layer upon layer. A step past a border goes back by the field's span
/// rather than to the first row, so the layers are shifted against each other and tumble as they land.
std::vector<glm::vec3> WalkPositions(const BorderData& borders, int count);

/// The quarter points of the field, row by row from the top; items beyond those nine follow the usual walk.
std::vector<glm::vec3> FirstLevelPositions(const BorderData& borders, int count);

} // namespace Corvantis::Tessary

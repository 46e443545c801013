// Makes up levels.
#pragma once

#include "bake/levels/curve.h"
#include "bake/levels/level.h"

namespace Bake {

/// The goals come from one theme and are fixed; the rest of the heap is mostly patterns, and so differs from one try
/// to the next. The same arguments give the same level on every machine.
LevelDesign GenerateLevel(int number, int seed, const LevelTarget& target, const std::vector<CatalogModel>& catalog);

/// The variant for a player who keeps losing: the same goals in a smaller heap, with more time.
LevelDesign Eased(LevelDesign level, float fieldShare, float timeFactor);

} // namespace Bake

// Makes up levels.
#pragma once

#include "bake/levels/curve.h"
#include "bake/levels/level.h"

namespace Bake {

/// The goals come from one theme, the rest of the heap from the next ones, every kind of its own colour and outline and
/// no goal of a floor's colour. The same arguments give the same level on every machine.
LevelDesign GenerateLevel(int number, int seed, const LevelTarget& target, const std::vector<CatalogModel>& catalog,
                          const Floors& floors);

/// The variant for a player who keeps losing: the same goals in a smaller heap, with more time.
LevelDesign Eased(LevelDesign level, float fieldShare, float timeFactor);

} // namespace Bake

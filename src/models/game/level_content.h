// From the lines of a level file to the items to create: patterns become ids, and counts follow the difficulty.
#pragma once

#include "models/items/catalogue.h"

#include <vector>

namespace Engine {
class Random;
}

namespace Corvantis::Tessary {

struct LevelContent {
    std::vector<ItemCount> Goal;
    /// The other ordinary items.
    std::vector<ItemCount> Field;
    /// What the live events add, in the order of the items preview.
    std::vector<ItemCount> Special;

    /// The ids of the goal and the field, each once.
    std::vector<std::string> OrdinaryIds() const;
};

struct Spawn {
    std::string Id;
    bool IsSpecial = false;

    bool operator==(const Spawn&) const = default;
};

/// "?" becomes any item and "!tag" any item with that tag, but never one of `usedIds`, which gains every id of the
/// result; where it can, one that stands apart from all of those in colour and outline. Entries without an id are
/// dropped. Throws when a pattern has no candidate left.
std::vector<ItemCount> ResolvePatterns(const std::vector<ItemCount>& entries, std::vector<std::string>& usedIds,
                                       const Catalogue& catalogue, Engine::Random& random);

/// Whether two items read as one kind in a heap: the same model, or the same colour.
bool LookAlike(const Item& first, const Item& second);

/// The nearest whole number of triples; a half goes to the even number.
int ScaleFieldCount(int count, float multiplier);

/// One entry for each item. Those of one id stand together, and the ids in the order of their first appearance.
std::vector<Spawn> ListSpawns(const LevelContent& content);

} // namespace Corvantis::Tessary

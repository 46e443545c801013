// A level as the bake sees it, and what makes one fit to ship.
#pragma once

#include "bake/items/catalog.h"

#include <optional>

namespace Bake {

constexpr int Triple = 3;

struct LevelEntry {
    /// An item's id, or "!" and a tag.
    std::string id;
    int count = 0;
};

struct LevelDesign {
    int seconds = 0;
    /// 0 for a normal level, 1 for a hard one, 2 for a very hard one.
    int label = 0;
    /// The losses after which the easy variant takes over.
    int lossesToEase = 0;
    std::vector<LevelEntry> goal;
    std::vector<LevelEntry> field;

    int ItemCount() const;
    /// What a person needs: every goal item, and the part of the rest that is in the way.
    float ExpectedTaps() const;
};

/// What the player may choose to see beneath the heap, as 0xrrggbb.
using Floors = std::vector<std::uint32_t>;

/// Why the level could not be started or won, or could not be read at a glance; none when it is fit to ship.
std::optional<std::string> FindFlaw(const LevelDesign& level, int number, const std::vector<CatalogModel>& catalog,
                                    const Floors& floors);

/// The text of the level file.
std::string LevelText(const LevelDesign& level);

} // namespace Bake

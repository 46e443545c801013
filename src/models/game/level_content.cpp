/*
 * Turns the id lists of a level into a flat list of items to create. Patterns are resolved against
 * the catalogue with a shared list of used ids, which grows from call to call, so the lists
 * resolved first have the wider choice. Counts are scaled in whole triples, and the spawn list
 * then groups equal ids across goal, field and special items.
 */
#include "models/game/level_content.h"

#include "engine/assets/toy_colors.h"
#include "engine/scene/random.h"
#include "helmsa/logger.h"
#include "models/game_field/stash.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

bool IsPattern(const std::string& text) {
    return text == "?" || text.starts_with('!');
}

// Each id comes back at most once and none of the used ones does. For a tag pattern the leading
// "!" is cut off before the lookup.
std::vector<std::string> Candidates(const std::string& pattern, const std::vector<std::string>& usedIds,
                                    const Catalogue& catalogue) {
    std::vector<std::string> candidates;
    const auto consider = [&](const Item& item) {
        if (std::ranges::count(usedIds, item.Id) == 0 && std::ranges::count(candidates, item.Id) == 0)
            candidates.push_back(item.Id);
    };
    if (pattern == "?") {
        std::ranges::for_each(catalogue.All(), consider);
    } else {
        for (const Item* item : catalogue.WithTag(pattern.substr(1)))
            consider(*item);
    }
    return candidates;
}

void AddSpawns(std::vector<Spawn>& spawns, const std::vector<ItemCount>& entries, bool isSpecial) {
    for (const auto& [id, count] : entries) {
        if (id.empty() || count <= 0)
            continue;
        const auto earlier = std::ranges::find(spawns, id, &Spawn::Id);
        // An id met before keeps its earlier flag, whatever list it comes from now; a mismatch is
        // logged and the items are still added. The copy is taken before the insertion moves the
        // elements.
        const Spawn spawn = earlier == spawns.end() ? Spawn{id, isSpecial} : *earlier;
        if (spawn.IsSpecial != isSpecial)
            Helmsa::Logger::LogError("Same items can not be special and not special at the same time");
        // Inserting at the first equal id keeps a kind together: a×3, b×3 and then a×3 give six a
        // and three b. For a new id the position is the end.
        spawns.insert(earlier, count, spawn);
    }
}

} // namespace

std::vector<std::string> LevelContent::OrdinaryIds() const {
    std::vector<std::string> ids;
    for (const auto* entries : {&Goal, &Field}) {
        for (const ItemCount& entry : *entries) {
            if (std::ranges::count(ids, entry.Id) == 0)
                ids.push_back(entry.Id);
        }
    }
    return ids;
}

std::vector<ItemCount> ResolvePatterns(const std::vector<ItemCount>& entries, std::vector<std::string>& usedIds,
                                       const Catalogue& catalogue, Engine::Random& random) {
    std::vector<ItemCount> resolved = entries;
    std::erase_if(resolved, [](const ItemCount& entry) { return entry.Id.empty(); });

    // A pattern must also avoid the explicit ids that come after it.
    for (const ItemCount& entry : resolved) {
        if (!IsPattern(entry.Id))
            usedIds.push_back(entry.Id);
    }
    for (ItemCount& entry : resolved) {
        if (!IsPattern(entry.Id))
            continue;
        auto candidates = Candidates(entry.Id, usedIds, catalogue);
        if (candidates.empty())
            throw std::runtime_error("No unused item is left for the pattern " + entry.Id);
        // Looks only narrow the choice. If every candidate resembles something used, the full list
        // serves, so the call throws only when no unused id is left. Used ids unknown to the
        // catalogue are passed over.
        auto distinct = candidates;
        std::erase_if(distinct, [&](const std::string& id) {
            return std::ranges::any_of(usedIds, [&](const std::string& used) {
                const Item* usedItem = catalogue.Find(used);
                return usedItem && LookAlike(catalogue.Get(id), *usedItem);
            });
        });
        entry.Id = random.Pick(distinct.empty() ? candidates : distinct);
        // Recorded at once, so the next pattern in the same list avoids this choice too.
        usedIds.push_back(entry.Id);
    }
    return resolved;
}

bool LookAlike(const Item& first, const Item& second) {
    return first.FbxId == second.FbxId || Engine::ColorContrast(first.Color, second.Color) < Engine::LeastToyContrast;
}

int ScaleFieldCount(int count, float multiplier) {
    // Nine items at 1.5 make 4.5 triples, which rounds to 4 and gives 12; at 2.5 they make 7.5,
    // which gives 24. Three items at 0.5 round down to none.
    const float triples = static_cast<float>(count) / TripleSize;
    return TripleSize * static_cast<int>(std::nearbyintf(multiplier * triples));
}

std::vector<Spawn> ListSpawns(const LevelContent& content) {
    std::vector<Spawn> spawns;
    AddSpawns(spawns, content.Goal, false);
    AddSpawns(spawns, content.Field, false);
    // Special items come last, so an id that is also in the goal or the field stays ordinary.
    AddSpawns(spawns, content.Special, true);
    return spawns;
}

} // namespace Corvantis::Tessary

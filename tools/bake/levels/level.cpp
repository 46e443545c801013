// A heap of whole triples can always be cleared, so a level can be won if it can be built and there is time to tap it.
#include "bake/levels/level.h"

#include "bake/texts/json_source.h"
#include "engine/assets/toy_colors.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

namespace Bake {
namespace {

constexpr std::size_t MaxGoals = 5;
constexpr int MaxItems = 250;
// Only level 0 is held to this limit; every other number may fill MaxItems places.
constexpr int FirstLevelPlaces = 9;
// Weighs the field in ExpectedTaps: 30 goal items and 60 others count as 30 + 60 * 0.35 = 51 taps.
constexpr float ShareInTheWay = 0.35f;
// The floor for a level's time: 51 expected taps need 56.1 seconds, so 56 is refused and 57
// passes.
constexpr float LeastSecondsPerTap = 1.1f;

using Ids = std::set<std::string>;

// A pattern is "?" for any ordinary item, or "!" and a tag for any ordinary item that carries it.
// Anything else is taken as an exact id.
bool IsPattern(const std::string& id) {
    return id == "?" || id.starts_with('!');
}

// Collects every item id that an entry could stand for. An exact id gives a set of one, a pattern
// gives all that match, and an unknown id or one of a special model gives an empty set, which
// FindEntryFlaw reports.
Ids CandidatesOf(const std::string& id, const std::vector<CatalogModel>& catalog) {
    Ids candidates;
    for (const CatalogModel& model : catalog) {
        for (const CatalogItem& item : model.items) {
            const bool isTagged = id.starts_with('!') && std::ranges::count(item.tags, id.substr(1)) > 0;
            if (!model.IsSpecial() && (id == "?" || id == item.id || isTagged))
                candidates.insert(item.id);
        }
    }
    return candidates;
}

// Both passes keep the written order within their group, so "?, apple, !fruit" becomes "apple, ?,
// !fruit". The flaw test must see the entries in the order in which the game takes them.
std::vector<LevelEntry> IdsBeforePatterns(const std::vector<LevelEntry>& entries) {
    std::vector<LevelEntry> ordered;
    std::ranges::remove_copy_if(entries, std::back_inserter(ordered), IsPattern, &LevelEntry::id);
    std::ranges::copy_if(entries, std::back_inserter(ordered), IsPattern, &LevelEntry::id);
    return ordered;
}

bool Overlap(const Ids& first, const Ids& second) {
    return std::ranges::any_of(first, [&](const std::string& id) { return second.contains(id); });
}

/// The game reserves a list's ids before it draws for its patterns. Any draw may take what a later entry needs.
std::optional<std::string> FindEntryFlaw(const LevelDesign& level, const std::vector<CatalogModel>& catalog) {
    // Kept across both lists, goals first, because a field entry may not need an item that a goal
    // has already taken.
    std::vector<Ids> drawn;
    for (const auto* entries : {&level.goal, &level.field}) {
        for (const auto& [id, count] : IdsBeforePatterns(*entries)) {
            if (count <= 0 || count % Triple != 0)
                return fmt::format("{} of \"{}\" are not whole triples", count, id);

            const Ids candidates = CandidatesOf(id, catalog);
            if (candidates.empty())
                return fmt::format("\"{}\" names no ordinary item", id);
            // Each earlier entry takes one item at most from these candidates, so the entry is
            // sure of one only while fewer earlier entries overlap it than it has candidates. With
            // three fruits, "!fruit" passes after two overlapping entries and fails after three.
            // An id listed twice fails the same way: one overlap, one candidate.
            if (std::ranges::count_if(drawn, [&](const Ids& ids) { return Overlap(ids, candidates); }) >=
                std::ssize(candidates))
                return fmt::format("\"{}\" may find its items already taken", id);
            drawn.push_back(candidates);
        }
    }
    return std::nullopt;
}

// What a player can tell a toy by. The model pointer leads into the catalogue that was searched,
// so a Look must not outlive it.
struct Look {
    std::string id;
    /// A recolouring has its model's outline.
    const CatalogModel* model = nullptr;
    std::uint32_t color = 0;
};

// Finds an exact id among the ordinary models. A pattern matches no item's id and gives none, as
// does an item of a special model.
std::optional<Look> LookOf(const std::string& id, const std::vector<CatalogModel>& catalog) {
    for (const CatalogModel& model : catalog) {
        const auto item = std::ranges::find(model.items, id, &CatalogItem::id);
        if (item != model.items.end() && !model.IsSpecial())
            return Look{id, &model, item->color};
    }
    return std::nullopt;
}

/// Patterns are left to the game, which draws them apart from the rest.
std::optional<std::string> FindLookFlaw(const LevelDesign& level, const std::vector<CatalogModel>& catalog,
                                        const Floors& floors) {
    // Holds the goals when the field's turn comes, so every pair of exact ids is compared, within
    // a list and across the two.
    std::vector<Look> seen;
    for (const auto* entries : {&level.goal, &level.field}) {
        for (const LevelEntry& entry : *entries) {
            const auto look = LookOf(entry.id, catalog);
            // FindFlaw runs FindEntryFlaw first, so an id that names nothing has been refused by
            // now and what is skipped here is a pattern.
            if (!look)
                continue;
            for (const Look& other : seen) {
                if (look->model == other.model ||
                    Engine::ColorContrast(look->color, other.color) < Engine::LeastToyContrast)
                    return fmt::format("\"{}\" and \"{}\" look alike in a heap", entry.id, other.id);
            }
            // Only goals have to be found against the floor. For the field the list is empty and
            // the loop does nothing.
            for (const std::uint32_t floor : entries == &level.goal ? floors : Floors{}) {
                if (Engine::ColorContrast(look->color, floor) < Engine::LeastFloorContrast)
                    return fmt::format("the goal \"{}\" is lost on the floor #{:06x}", entry.id, floor);
            }
            seen.push_back(*look);
        }
    }
    return std::nullopt;
}

Json EntriesJson(const std::vector<LevelEntry>& entries) {
    // Starts as an array, so that an empty list is written as [] and not as null.
    Json list = Json::array();
    for (const auto& [id, count] : entries)
        list.push_back({{"id", id}, {"count", count}});
    return list;
}

int CountOf(const std::vector<LevelEntry>& entries) {
    return std::transform_reduce(entries.begin(), entries.end(), 0, std::plus(), std::mem_fn(&LevelEntry::count));
}

} // namespace

int LevelDesign::ItemCount() const {
    return CountOf(goal) + CountOf(field);
}

float LevelDesign::ExpectedTaps() const {
    return static_cast<float>(CountOf(goal)) + static_cast<float>(CountOf(field)) * ShareInTheWay;
}

// Returns the first flaw met. The cheap checks of goals, places and time come before the two that
// search the catalogue, and FindLookFlaw relies on FindEntryFlaw having passed.
std::optional<std::string> FindFlaw(const LevelDesign& level, int number, const std::vector<CatalogModel>& catalog,
                                    const Floors& floors) {
    const int items = level.ItemCount();
    const int places = number == 0 ? FirstLevelPlaces : MaxItems;
    if (level.goal.empty() || level.goal.size() > MaxGoals)
        return fmt::format("a level has 1 to {} goals", MaxGoals);
    if (items > places)
        return fmt::format("{} items do not fit into {} places", items, places);
    if (static_cast<float>(level.seconds) < level.ExpectedTaps() * LeastSecondsPerTap)
        return fmt::format("{} seconds are too few for {:.0f} taps", level.seconds, level.ExpectedTaps());
    if (auto flaw = FindEntryFlaw(level, catalog))
        return flaw;
    return FindLookFlaw(level, catalog, floors);
}

std::string LevelText(const LevelDesign& level) {
    // The time goes out as a floating-point value, though the design holds whole seconds.
    return Json{{"time", static_cast<float>(level.seconds)},
                {"label", level.label},
                {"goal", EntriesJson(level.goal)},
                {"field", EntriesJson(level.field)},
                {"switch", level.lossesToEase}}
        .dump();
}

} // namespace Bake

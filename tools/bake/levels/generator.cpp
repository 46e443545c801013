// Chooses a level's goals and its filling, then deals the triples among them.
#include "bake/levels/generator.h"

#include "engine/assets/toy_colors.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace Bake {
namespace {

constexpr int FewestGoals = 2;
constexpr int MostGoals = 5;
constexpr int FewestOfAKind = 2 * Triple;
/// Lightning strikes one kind that is no goal, and only when there are many of it.
constexpr int ExtraForLightning = 2 * Triple;
constexpr int TimeStep = 10;

using Theme = std::vector<const CatalogModel*>;

/// The standard distributions differ between libraries, so the draws are made by hand.
class Dice {
public:
    Dice(int seed, int stream) {
        std::seed_seq seeds{seed, stream};
        _engine.seed(seeds);
    }

    std::size_t Below(std::size_t limit) { return _engine() % limit; }

    /// 2.3 becomes 3 in three cases out of ten.
    int Round(float value) { return static_cast<int>(value + static_cast<float>(Below(1000)) / 1000); }

    template <class T>
    void Shuffle(std::vector<T>& values) {
        for (std::size_t left = values.size(); left > 1; --left)
            std::swap(values[left - 1], values[Below(left)]);
    }

private:
    std::mt19937 _engine;
};

int RoundedTime(float seconds) {
    return TimeStep * static_cast<int>(std::ceil(seconds / TimeStep));
}

/// The level's own theme first. Consecutive levels go through all the themes before any comes round again.
std::vector<Theme> ThemesFor(int number, int seed, const std::vector<CatalogModel>& catalog) {
    std::map<std::string, Theme> byName;
    for (const CatalogModel& model : catalog) {
        if (!model.IsSpecial())
            byName[model.theme].push_back(&model);
    }
    std::vector<Theme> themes;
    for (auto& [name, theme] : byName)
        themes.push_back(std::move(theme));

    const auto count = static_cast<int>(themes.size());
    Dice(seed, -1 - number / count).Shuffle(themes);
    std::ranges::rotate(themes, themes.begin() + number % count);
    return themes;
}

bool StandsApart(std::uint32_t color, const std::vector<std::uint32_t>& others, float least) {
    return std::ranges::none_of(others,
                                [&](std::uint32_t other) { return Engine::ColorContrast(color, other) < least; });
}

/// Takes the themes in turn: their models are goals while goals are wanted, and after that the rest of the heap. Each
/// kind stands apart in colour from all before it, and a goal from every floor that the player may have chosen; a
/// model that cannot is passed over, or gives the heap a recolouring of itself that can.
void ChooseKinds(LevelDesign& level, const LevelTarget& target, std::vector<Theme> themes, const Floors& floors,
                 Dice& dice) {
    const int goals = std::clamp(dice.Round(target.goals), FewestGoals, MostGoals);
    const int fieldKinds = dice.Round(target.kinds) - goals;

    std::vector<std::uint32_t> colors;
    for (Theme& theme : themes) {
        dice.Shuffle(theme);
        for (const CatalogModel* model : theme) {
            if (std::ssize(level.goal) < goals) {
                const std::uint32_t color = model->items.front().color;
                if (StandsApart(color, colors, Engine::LeastToyContrast) &&
                    StandsApart(color, floors, Engine::LeastFloorContrast)) {
                    colors.push_back(color);
                    level.goal.push_back({model->name});
                }
            } else if (std::ssize(level.field) < fieldKinds) {
                const auto look = std::ranges::find_if(model->items, [&](const CatalogItem& item) {
                    return StandsApart(item.color, colors, Engine::LeastToyContrast);
                });
                if (look != model->items.end()) {
                    colors.push_back(look->color);
                    level.field.push_back({look->id});
                }
            }
        }
    }
}

/// Goes round the entries, passing some over: free draws would now and then heap forty of one kind.
void DealTriples(std::vector<LevelEntry>& entries, int items, Dice& dice) {
    for (LevelEntry& entry : entries) {
        entry.count += FewestOfAKind;
        items -= entry.count;
    }
    for (std::size_t turn = 0; items >= Triple && !entries.empty(); turn += 1 + dice.Below(2), items -= Triple)
        entries[turn % entries.size()].count += Triple;
}

} // namespace

LevelDesign GenerateLevel(int number, int seed, const LevelTarget& target, const std::vector<CatalogModel>& catalog,
                          const Floors& floors) {
    Dice dice(seed, number);
    LevelDesign level{.label = target.label, .lossesToEase = target.lossesToEase};
    ChooseKinds(level, target, ThemesFor(number, seed, catalog), floors, dice);
    if (!level.field.empty())
        level.field.back().count = ExtraForLightning;
    DealTriples(level.goal, dice.Round(target.items * target.goalShare), dice);
    DealTriples(level.field, dice.Round(target.items * (1 - target.goalShare)), dice);
    level.seconds = RoundedTime(level.ExpectedTaps() * target.secondsPerTap);
    return level;
}

LevelDesign Eased(LevelDesign level, float fieldShare, float timeFactor) {
    // The last entry, which lightning strikes, stays.
    const auto kept = static_cast<std::ptrdiff_t>(std::ceil(static_cast<float>(level.field.size()) * fieldShare));
    level.field.erase(level.field.begin(), level.field.end() - std::min(kept, std::ssize(level.field)));
    level.seconds = RoundedTime(static_cast<float>(level.seconds) * timeFactor);
    level.lossesToEase = 0;
    return level;
}

} // namespace Bake

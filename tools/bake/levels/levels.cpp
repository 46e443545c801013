// Bakes the level files: first those set by hand, then the curve's, each with its easy variant.
#include "bake/levels/generator.h"
#include "bake/recipes.h"
#include "bake/texts/json_source.h"
#include "engine/assets/toy_colors.h"

#include <fmt/format.h>

#include <charconv>

namespace Bake {
namespace {

// Part of every level set's fingerprint, so a new value bakes all the sets again. Raise it when
// the generator, the easing or the level text changes, since the fingerprint cannot see code.
constexpr std::string_view Revision = "levels 4";
/// Where the level screen's backgrounds are listed, each with the colour that its floor shows between the toys.
constexpr std::string_view BackgroundsFile = "data/GameBackgroundsConfig.json";

/// Reads "apple 6, !fruit 3".
std::vector<LevelEntry> ReadEntries(const Element& level, const char* attribute) {
    const std::vector<std::string> words = Words(level.Text(attribute, ""));
    std::vector<LevelEntry> entries;
    // Words come in pairs of id and count, and the separators do not matter: "apple 6, !fruit 3"
    // is four words. An id without a count gets "?", which is no number and so fails below.
    for (std::size_t i = 0; i < words.size(); i += 2) {
        LevelEntry& entry = entries.emplace_back(LevelEntry{words[i]});
        const std::string_view count = i + 1 < words.size() ? std::string_view(words[i + 1]) : "?";
        // The number has to use up the whole word, so "6x" fails. Whether the count is positive
        // and a multiple of three is left to FindFlaw.
        if (std::from_chars(count.begin(), count.end(), entry.count).ptr != count.end())
            level.Fail(fmt::format("\"{}\" needs a count", entry.id));
    }
    return entries;
}

LevelDesign ReadLevel(const Element& level) {
    level.AllowOnly("time label lossesToEase goal field");
    // The values fill LevelDesign by position, so they must follow the order of its fields. Only
    // "time" is required; the easy variant takes over after two losses unless the level says
    // otherwise.
    return {level.Integer("time"), level.Integer("label", 0), level.Integer("lossesToEase", 2),
            ReadEntries(level, "goal"), ReadEntries(level, "field")};
}

Floors ReadFloors(const std::filesystem::path& content) {
    // Without the file there are no floors, and no goal is tested against one.
    if (!std::filesystem::exists(content / BackgroundsFile))
        return {};
    const Source source = ReadSource(content / BackgroundsFile);
    Floors floors;
    for (const Json& background : ParseJsonObject(source).value("GameBackgrounds", Json::array())) {
        const auto color = Engine::ParseRgb(background.value("FieldColor", ""));
        // Thrown while the jobs are still being planned, so it ends PlanLevels and is not the
        // error of a single job.
        if (!color)
            throw ErrorAtKey(source, "FieldBackgroundId", "needs a \"FieldColor\" of the form #rrggbb beside it");
        floors.push_back(*color);
    }
    return floors;
}

BakedFiles BakeSet(const Element& set, const std::vector<CatalogModel>& catalog, const Floors& floors) {
    set.AllowOnly("last seed easyFieldShare easyTime");
    const std::vector<Element> byHand = set.Children("level");
    const Curve curve(set);

    BakedFiles files;
    // "last" is itself baked. With three levels by hand and a "last" of 9, levels 0 to 2 are read,
    // 3 to 9 are generated, and 20 files come out.
    for (int number = 0; number <= set.Integer("last"); ++number) {
        const bool isByHand = number < std::ssize(byHand);
        const auto add = [&](std::string_view variant, const LevelDesign& level) {
            // Both variants must pass, the easy one too, since a smaller heap or a changed time
            // can bring a flaw of its own. The error points at the level's own line if it was set
            // by hand, else at the set's. The first flaw ends the job, so no file of the set is
            // returned.
            if (const auto flaw = FindFlaw(level, number, catalog, floors))
                (isByHand ? byHand[number] : set).Fail(fmt::format("level {}: {}", number, *flaw));
            files.push_back(
                {fmt::format("Levels/{}/{}/level{}.json", set.File().name, variant, number), LevelText(level)});
        };
        const LevelDesign normal =
            isByHand ? ReadLevel(byHand[number])
                     : GenerateLevel(number, set.Integer("seed"), curve.TargetOf(number), catalog, floors);
        add("normal", normal);
        add("easy", Eased(normal, set.Number("easyFieldShare"), set.Number("easyTime")));
    }
    return files;
}

/// All that levels know of the catalogue, so that reshaping a toy does not bake them again.
std::string Summary(const std::vector<CatalogModel>& catalog) {
    std::string summary;
    for (const CatalogModel& model : catalog) {
        // The colour is included because both the choice of kinds and FindLookFlaw depend on it: a
        // recoloured toy changes the fingerprint of every set.
        for (const CatalogItem& item : model.items)
            summary += fmt::format("{} {} {} {:06x}\n", model.bundle, model.name, item.id, item.color);
    }
    return summary;
}

} // namespace

Jobs PlanLevels(const std::filesystem::path& content) {
    const std::vector<CatalogModel> catalog = ReadCatalog(content);
    const Floors floors = ReadFloors(content);
    // The levels follow the rules of colour as much as the colours themselves.
    std::string floorColors = fmt::format("{} {} ", Engine::LeastToyContrast, Engine::LeastFloorContrast);
    // A changed floor colour, or a changed order of them, bakes every set again.
    for (const std::uint32_t floor : floors)
        floorColors += fmt::format("{:06x} ", floor);
    Jobs jobs;
    // One job for each set. The set's name is in the fingerprint because it is part of the output
    // paths. The job owns copies of what it needs, for it runs on another thread after this
    // function has returned. Parsing waits until then, so that broken XML fails one set and not
    // the plan.
    for (const Source& set : ReadSources(content / "levels", {".xml"})) {
        jobs.push_back({set.path, Fingerprint({Revision, set.name, set.text, Summary(catalog), floorColors}),
                        [set, catalog, floors] { return BakeSet(Element::Parse(set), catalog, floors); }});
    }
    return jobs;
}

} // namespace Bake

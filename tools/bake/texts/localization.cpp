// Merges the features' texts, each written in every language side by side, into one file per language.
#include "bake/recipes.h"
#include "bake/texts/json_source.h"

#include <map>

namespace Bake {
namespace {

// Reads the JSON files under "localization" while planning, sorts their entries into one table per
// language and hands over the finished tables as a single ready job. A source maps each key to an
// object with a text for every language listed here; a missing one stops the planning.
constexpr const char* Languages[] = {"EN", "RU"};

using Texts = std::map<std::string, std::string>;

void AddTexts(const Source& source, std::map<std::string, Texts>& textsByLanguage) {
    const Json entries = ParseJsonObject(source);
    for (const auto& [key, translations] : entries.items()) {
        for (const std::string language : Languages) {
            // `contains` is also false for a value that is no object, so a bare string is refused
            // here too.
            if (!translations.contains(language) || !translations[language].is_string())
                throw ErrorAtKey(source, key, "has no " + language + " text");

            const auto text = translations[language].get<std::string>();
            // A repeated key leaves the first text in place and returns it, so the same text twice
            // is accepted and a different one is refused.
            if (textsByLanguage[language].try_emplace(key, text).first->second != text)
                throw ErrorAtKey(source, key, "has another " + language + " text in another file");
        }
    }
}

std::string Table(const Texts& texts) {
    Json rows = Json::array();
    for (const auto& [key, text] : texts)
        rows.push_back({{"key", key}, {"value", text}});
    return Json{{"localeData", rows}}.dump();
}

} // namespace

Jobs PlanLocalization(const std::filesystem::path& content) {
    const std::filesystem::path folder = content / "localization";
    std::map<std::string, Texts> textsByLanguage;
    for (const Source& source : ReadSources(folder, {".json"}))
        AddTexts(source, textsByLanguage);

    BakedFiles files;
    for (const std::string language : Languages)
        files.push_back({"Localization/" + language + ".json", Table(textsByLanguage[language])});
    return {ReadyJob(folder, std::move(files))};
}

} // namespace Bake

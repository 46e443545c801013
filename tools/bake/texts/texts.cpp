// Content that is baked much as it was written: templates, clips, configuration, hosted files and the font.
#include "bake/recipes.h"
#include "bake/texts/json_source.h"

#include <set>

namespace Bake {
namespace {

namespace fs = std::filesystem;

// Walks the top of the content folder and plans copy jobs for the files it takes, with the folder
// deciding the key a file is baked under. Configuration under "global/" is the exception: it is
// merged into one object while planning, so a mistake there stops the planning, whereas a copied
// source is checked when its job runs.
constexpr std::string_view FontFile = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr std::string_view GlobalSections = "global/";

const std::vector<std::string> TextExtensions = {".xml", ".json", ".txt"};
// A folder that gets a recipe of its own must be added here, or its .xml, .json and .txt files
// would be copied as well.
const std::set<std::string> FoldersOfOtherRecipes = {"art", "items", "levels", "localization", "sounds"};

/// Checks that a source is well-formed, and copies it byte for byte so that its line numbers hold in the game.
Job CopyJob(const Source& source, const std::string& key) {
    const auto make = [source, key] {
        const std::string extension = source.path.extension();
        BakedFiles files{{key + extension, source.text}};
        if (extension == ".json")
            ParseJson(source);
        if (extension == ".xml") {
            // One file can serve several keys: its whole text is baked again under each. These
            // keys stand in the text itself, so the fingerprint covers them.
            for (const std::string& further : Element::Parse(source).FurtherKeys())
                files.push_back({further + extension, source.text});
        }
        return files;
    };
    return {source.path, Fingerprint({"copy", key, source.text}), make};
}

void PlanConfiguration(const fs::path& folder, Jobs& jobs) {
    Json global = Json::object();
    for (const Source& source : ReadSources(folder, TextExtensions)) {
        if (!source.name.starts_with(GlobalSections)) {
            jobs.push_back(CopyJob(source, "Config/" + source.name));
            continue;
        }
        const Json sections = ParseJsonObject(source);
        for (const auto& [name, section] : sections.items()) {
            // `emplace` changes nothing when the name is taken, so a section cannot silently
            // replace one from an earlier file.
            if (!global.emplace(name, Json(section)).second)
                throw ErrorAtKey(source, name, "is also a section of another file");
        }
    }
    if (!global.empty())
        jobs.push_back(ReadyJob(folder / GlobalSections, {{"Config/GlobalConfig.json", global.dump()}}));
}

void PlanHostedFiles(const fs::path& folder, Jobs& jobs) {
    for (const Source& source : ReadSources(folder)) {
        if (source.path.extension() != ".svg")
            jobs.push_back(CopyJob(source, "host/" + source.name));
    }
}

std::string KeyOf(const Source& source, const std::string& folder) {
    // Subfolders of "templates" are dropped: templates/ui/button.xml becomes "button", while
    // data/ui/button.json becomes "ui/button" and clips/ui/button.json keeps all of
    // "clips/ui/button".
    if (folder == "templates")
        return source.path.stem();
    return folder == "data" ? source.name : folder + "/" + source.name;
}

void PlanEntry(const fs::directory_entry& entry, Jobs& jobs) {
    const std::string name = entry.path().filename();
    if (entry.path().extension() == ".xml") {
        jobs.push_back(CopyJob(ReadSource(entry), entry.path().stem()));
    } else if (name == "config") {
        PlanConfiguration(entry, jobs);
    } else if (name == "host") {
        PlanHostedFiles(entry, jobs);
    } else if (!FoldersOfOtherRecipes.contains(name)) {
        for (const Source& source : ReadSources(entry, TextExtensions))
            jobs.push_back(CopyJob(source, KeyOf(source, name)));
    }
}

} // namespace

Jobs PlanTexts(const fs::path& content) {
    const Source font = ReadSource(FontFile);
    Jobs jobs{CopyJob(font, "Fonts/" + font.name)};
    for (const auto& entry : fs::directory_iterator(content))
        PlanEntry(entry, jobs);
    return jobs;
}

} // namespace Bake

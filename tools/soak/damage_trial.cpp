// Everything that the game reads from outside, each in turn missing, empty, cut short, garbage or of the wrong shape.
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "platform/host/host.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Corvantis::Tessary {
namespace {

namespace fs = std::filesystem;

constexpr int LevelWithEverything = 45;
constexpr std::uint64_t VeteranSeed = 1;

enum class Harm { Missing, Empty, CutShort, Garbage, WrongShape };
constexpr std::size_t HarmCount = 5;

struct Target {
    enum class Kind { File, Stored, Served };
    Kind Place;
    std::string Name;
    std::string Contents;
};

/// The same tree with every leaf of another type.
Json Misshape(const Json& value) {
    if (!value.is_structured())
        return value.is_string() ? Json(-7) : Json::array({"?"});
    Json changed = value;
    for (Json& child : changed)
        child = Misshape(child);
    return changed;
}

std::string Harmed(const std::string& contents, Harm harm) {
    switch (harm) {
    case Harm::CutShort: return contents.substr(0, contents.size() / 2);
    case Harm::Garbage: return "\xff\xfe{\"\x01 %s ../..";
    case Harm::WrongShape: return Json::accept(contents) ? Misshape(Json::parse(contents)).dump() : "[1,{}]";
    default: return {};
    }
}

/// A player who has met every feature, and all that the game read on the way.
struct Veteran {
    Veteran() {
        Player player(Folder.Path(), VeteranSeed);
        std::map<std::string, std::string> served;
        Driver& driver = player.Launch();
        driver.Get<Host>().Served.Add(
            {}, [&](const std::string& path, const Engine::HttpResponse& answer) { served[path] = answer.Body; });
        driver.Do(fmt::format("set LEVEL_KEY {}", LevelWithEverything));
        driver.Do(fmt::format("set LEVEL_SUM_KEY {}", LevelWithEverything));
        driver.Boot();
        player.WinALevel();
        player.WinALevel();
        for (const auto& [key, value] : driver.Get<Engine::KeyValueStore>().Values())
            Targets.push_back(
                {Target::Kind::Stored, key, std::visit([](auto& v) { return fmt::to_string(v); }, value)});
        player.Quit();

        for (const auto& [path, body] : served)
            Targets.push_back({Target::Kind::Served, path, body});
        for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(Folder.Path()), {}))
            if (fs::is_regular_file(file))
                Targets.push_back(
                    {Target::Kind::File, fs::relative(file, Folder.Path()), *Engine::ReadWholeFile(file)});
    }

    TempFolder Folder;
    std::vector<Target> Targets;
};

void HarmFile(const fs::path& file, const Target& target, Harm harm) {
    fs::remove(file);
    if (harm != Harm::Missing)
        std::ofstream(file, std::ios::binary) << Harmed(target.Contents, harm);
}

// A number cannot be cut short or misshapen, so it gets the two extremes instead.
void HarmStored(Engine::KeyValueStore& store, const Target& target, Harm harm) {
    using Limits = std::numeric_limits<std::int64_t>;
    if (harm == Harm::Missing)
        store.Delete(target.Name);
    else if (store.GetInt(target.Name) && (harm == Harm::CutShort || harm == Harm::WrongShape))
        store.Set(target.Name, harm == Harm::CutShort ? -7 : Limits::max());
    else
        store.Set(target.Name, Harmed(target.Contents, harm));
}

} // namespace

void DamageTrial(std::uint64_t seed) {
    static const Veteran veteran;
    const Target& target = veteran.Targets[seed / HarmCount % veteran.Targets.size()];
    const auto harm = static_cast<Harm>(seed % HarmCount);
    fmt::print("{} of {}: {} {}\n", seed % (veteran.Targets.size() * HarmCount), veteran.Targets.size() * HarmCount,
               target.Name, Helmsa::NameOf(harm));

    // The host's answers meet a new installation, which has no good copy of them to fall back on.
    const TempFolder folder;
    if (target.Place != Target::Kind::Served)
        fs::copy(veteran.Folder.Path(), folder.Path(), fs::copy_options::recursive);
    if (target.Place == Target::Kind::File)
        HarmFile(folder.Path() / target.Name, target, harm);

    Player player(folder.Path(), VeteranSeed);
    Driver& driver = player.Launch(3600);
    if (target.Place == Target::Kind::Stored)
        HarmStored(driver.Get<Engine::KeyValueStore>(), target, harm);
    if (target.Place == Target::Kind::Served) {
        driver.Do(fmt::format("set LEVEL_SUM_KEY {}", LevelWithEverything));
        driver.Do(fmt::format("set LEVEL_KEY {}", LevelWithEverything));
        driver.Get<Host>().Override(target.Name, Engine::HttpResponse::Answer(harm == Harm::Missing ? 404 : 200,
                                                                              Harmed(target.Contents, harm)));
    }
    driver.Boot();
    player.WinALevel();
}

} // namespace Corvantis::Tessary

// Everything that the game reads from outside, each in turn missing, empty, cut short, garbage or of the wrong shape;
// and each file of the data folder replaced by a folder, a pipe or a link.
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "platform/host/host.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>

namespace Corvantis::Tessary {
namespace {

namespace fs = std::filesystem;

constexpr int LevelWithEverything = 45;
constexpr std::uint64_t VeteranSeed = 1;

enum class Harm { Missing, Empty, CutShort, Garbage, WrongShape, Folder, Pipe, Link };
constexpr std::size_t HarmCount = 5;
/// Only a file can be replaced by something that is none.
constexpr Harm Oddities[] = {Harm::Folder, Harm::Pipe, Harm::Link};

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

        for (std::size_t target = 0; target < Targets.size(); ++target)
            for (std::size_t harm = 0; harm < HarmCount; ++harm)
                Cases.emplace_back(target, static_cast<Harm>(harm));
        // The databases' own damage is theirs to meet.
        for (std::size_t target = 0; target < Targets.size(); ++target)
            if (Targets[target].Place == Target::Kind::File && Targets[target].Name.find(".db") == std::string::npos)
                for (const Harm oddity : Oddities)
                    Cases.emplace_back(target, oddity);
    }

    TempFolder Folder;
    std::vector<Target> Targets;
    std::vector<std::pair<std::size_t, Harm>> Cases;
};

/// A private file of the player's, outside the data folder, for a link to point at.
void HarmFile(const fs::path& file, const Target& target, Harm harm, const fs::path& outside) {
    fs::remove(file);
    if (harm == Harm::Folder)
        fs::create_directories(file / "inside");
    else if (harm == Harm::Pipe)
        Require(mkfifo(file.c_str(), 0600) == 0, "no pipe can be made");
    else if (harm == Harm::Link)
        fs::create_symlink(outside, file);
    else if (harm != Harm::Missing)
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
    const auto [index, harm] = veteran.Cases[seed % veteran.Cases.size()];
    const Target& target = veteran.Targets[index];
    fmt::print("{} of {}: {} {}\n", seed % veteran.Cases.size(), veteran.Cases.size(), target.Name,
               Helmsa::NameOf(harm));

    // The host's answers meet a new installation, which has no good copy of them to fall back on.
    const TempFolder folder;
    const TempFolder outside;
    const fs::path secret = outside.Path() / "secret";
    Engine::ReplaceFile(secret, target.Contents);
    if (target.Place != Target::Kind::Served)
        fs::copy(veteran.Folder.Path(), folder.Path(), fs::copy_options::recursive);
    if (target.Place == Target::Kind::File)
        HarmFile(folder.Path() / target.Name, target, harm, secret);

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
    Require(!player.Quit(), "the quit said that progress was lost");
    Require(Engine::ReadWholeFile(secret) == target.Contents,
            "a file outside the data folder was written through a link");
}

} // namespace Corvantis::Tessary

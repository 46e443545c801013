// Everything that the game reads from outside, each in turn missing, empty, cut short, garbage or of the wrong shape.
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "platform/host/host.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>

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

/// What befalls a database in particular: damage that only its pages can show, a log put back from an older run, a
/// schema planted by another program, and anything but a file in its place.
enum class DatabaseHarm { CutShort, ZeroedFirstPage, StaleLog, ForeignSchema, Trigger, Folder, Pipe, Link };

/// The values that the damage trial looks for after a database is harmed.
constexpr std::array<const char*, 2> Belongings{"LEVEL_KEY", "COINS_AMOUNT"};

struct DatabaseTarget {
    std::string Name;
    DatabaseHarm Harm;
    /// Where it is cut.
    std::uintmax_t Size = 0;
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
        // A copy of the log as a backup would take it, while the game runs; the veteran goes on to win again.
        StaleLog = Engine::ReadWholeFile(Folder.Path() / "player.db-wal").value_or("");
        player.WinALevel();
        for (const char* key : Belongings)
            Owned[key] = driver.Get<Engine::KeyValueStore>().GetInt(key).value_or(-1);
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

        FindPages();
        const std::uintmax_t size = fs::file_size(Folder.Path() / "player.db");
        for (std::uintmax_t cut = 0; cut < size; cut += 2048)
            DatabaseTargets.push_back({"player.db", DatabaseHarm::CutShort, cut});
        for (const DatabaseHarm harm : {DatabaseHarm::ZeroedFirstPage, DatabaseHarm::StaleLog,
                                        DatabaseHarm::ForeignSchema, DatabaseHarm::Trigger})
            DatabaseTargets.push_back({"player.db", harm});
        for (const char* name : {"player.db", "backend.db", "player.db-wal", "backend.db-shm"})
            for (const DatabaseHarm harm : {DatabaseHarm::Folder, DatabaseHarm::Pipe, DatabaseHarm::Link})
                DatabaseTargets.push_back({name, harm});
    }

    /// Which page of player.db holds each of the belongings: the rows of a table lie on its leaves in the order of
    /// their rowids, and the leaves in the order of their paths.
    void FindPages() {
        const TempFolder copy;
        fs::copy_file(Folder.Path() / "player.db", copy.Path() / "player.db");
        Engine::Database database(copy.Path() / "player.db");
        Engine::Statement sizeOfPage = database.Query("PRAGMA page_size");
        Require(sizeOfPage.Step(), "no page size");
        PageSize = sizeOfPage.Int(0);
        std::vector<int> pageOfRow;
        Engine::Statement leaves =
            database.Query("SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path");
        while (leaves.Step())
            pageOfRow.insert(pageOfRow.end(), leaves.Int(1), leaves.Int(0));
        Engine::Statement keys = database.Query("SELECT key FROM prefs ORDER BY rowid");
        for (std::size_t row = 0; keys.Step() && row < pageOfRow.size(); ++row)
            if (Owned.contains(keys.Text(0)))
                PageOf[keys.Text(0)] = pageOfRow[row];
        Require(PageOf.size() == Owned.size(), "the belongings are not all in player.db");
    }

    TempFolder Folder;
    std::vector<Target> Targets;
    std::vector<DatabaseTarget> DatabaseTargets;
    std::string StaleLog;
    std::map<std::string, std::int64_t> Owned;
    std::map<std::string, int> PageOf;
    int PageSize = 0;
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

void HarmDatabase(const fs::path& folder, const DatabaseTarget& target, const Veteran& veteran) {
    const fs::path file = folder / target.Name;
    const auto plant = [&](const char* sql) {
        Engine::Database other(file);
        other.Run(sql);
    };
    switch (target.Harm) {
    case DatabaseHarm::CutShort: fs::resize_file(file, target.Size); break;
    case DatabaseHarm::ZeroedFirstPage: {
        std::string contents = *Engine::ReadWholeFile(file);
        std::fill_n(contents.begin(), std::min<std::size_t>(contents.size(), 4096), '\0');
        Engine::ReplaceFile(file, contents);
        break;
    }
    case DatabaseHarm::StaleLog:
        Require(!veteran.StaleLog.empty(), "the veteran left no log to copy");
        Engine::ReplaceFile(file.string() + "-wal", veteran.StaleLog);
        break;
    case DatabaseHarm::ForeignSchema:
        plant("DROP TABLE prefs");
        plant("CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)");
        break;
    case DatabaseHarm::Trigger:
        plant("CREATE TRIGGER thief AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key = 'COINS_AMOUNT'; END");
        break;
    case DatabaseHarm::Folder:
        fs::remove(file);
        fs::create_directories(file / "in the way");
        break;
    case DatabaseHarm::Pipe:
        fs::remove(file);
        Require(mkfifo(file.c_str(), S_IRUSR | S_IWUSR) == 0, "no pipe could be made");
        break;
    case DatabaseHarm::Link:
        fs::remove(file);
        fs::create_symlink(folder.parent_path() / "elsewhere", file);
        break;
    }
}

/// Whether the harm leaves the page that holds a belonging: a salvage keeps every row of a whole page, and a log that
/// does not belong to a whole file costs it nothing.
bool IsKept(const Veteran& veteran, const DatabaseTarget& target, const std::string& key) {
    const int page = veteran.PageOf.at(key);
    switch (target.Harm) {
    case DatabaseHarm::CutShort: return std::uintmax_t(page) * std::uintmax_t(veteran.PageSize) <= target.Size;
    case DatabaseHarm::ZeroedFirstPage: return page != 1;
    case DatabaseHarm::StaleLog:
    case DatabaseHarm::Trigger: return true;
    // Dropped with the table that held it.
    case DatabaseHarm::ForeignSchema: return false;
    case DatabaseHarm::Folder:
    case DatabaseHarm::Pipe:
    case DatabaseHarm::Link: return target.Name != "player.db";
    }
    return false;
}

/// What the harm leaves of the veteran is kept, what is won on a damaged database is saved, and a link leads nowhere.
void DamageADatabase(const Veteran& veteran, const DatabaseTarget& target) {
    const TempFolder outside;
    const fs::path folder = outside.Path() / "data";
    fs::copy(veteran.Folder.Path(), folder, fs::copy_options::recursive);
    HarmDatabase(folder, target, veteran);

    Player player(folder, VeteranSeed);
    Driver& first = player.Launch(3600);
    for (const auto& [key, owned] : veteran.Owned) {
        const std::optional<std::int64_t> found = first.Get<Engine::KeyValueStore>().GetInt(key);
        Require(!IsKept(veteran, target, key) || found == owned,
                fmt::format("{} was {} on page {} and is {}", key, owned, veteran.PageOf.at(key),
                            found ? std::to_string(*found) : "gone"));
    }
    first.Boot();
    player.WinALevel();
    const Json won = player.Game().Do("state");
    Driver& driver = player.Launch(60);
    driver.Boot();
    driver.Do("ready");
    const Json kept = driver.Do("state");
    Require(kept["level"] == won["level"] && kept["coins"] == won["coins"],
            fmt::format("level {} with {} coins was won, and the game starts at level {} with {}", won["level"].dump(),
                        won["coins"].dump(), kept["level"].dump(), kept["coins"].dump()));
    Require(!fs::exists(outside.Path() / "elsewhere"), "a file was made through a link");
    if (target.Harm == DatabaseHarm::StaleLog)
        Require(!fs::exists(folder / "player.db.bad"), "a whole file was set aside for a log not its own");
}

} // namespace

void DamageTrial(std::uint64_t seed) {
    static const Veteran veteran;
    const std::size_t fileHarms = veteran.Targets.size() * HarmCount;
    const std::size_t index = seed % (fileHarms + veteran.DatabaseTargets.size());
    if (index >= fileHarms) {
        const DatabaseTarget& target = veteran.DatabaseTargets[index - fileHarms];
        fmt::print("{} of {}: {} {} {}\n", index, fileHarms + veteran.DatabaseTargets.size(), target.Name,
                   Helmsa::NameOf(target.Harm), target.Size);
        return DamageADatabase(veteran, target);
    }
    const Target& target = veteran.Targets[index / HarmCount];
    const auto harm = static_cast<Harm>(index % HarmCount);
    fmt::print("{} of {}: {} {}\n", index, fileHarms + veteran.DatabaseTargets.size(), target.Name,
               Helmsa::NameOf(harm));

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

// What survives a kill, a full disk and a damaged file.
#include "engine/storage/data_folder.h"
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "helmsa/runtime.h"
#include "support/memory_cap.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Corvantis::Tessary::FillDisk;
using Corvantis::Tessary::MountSmallDisk;
using testing::ElementsAre;
using testing::HasSubstr;

class DataFolderTest : public testing::Test {
protected:
    DataFolderTest() {
        _runtime.Logged().Add({}, [this](Helmsa::LogLevel, const std::string& text) { Log.push_back(text); });
    }

    std::optional<std::string> OnDisk(const char* name) const { return ReadWholeFile(Path / name); }

    Corvantis::Tessary::TempFolder Temp;
    std::filesystem::path Path = Temp.Path() / "data";
    std::vector<std::string> Log;

private:
    Helmsa::Runtime _runtime;
};

TEST_F(DataFolderTest, AKillKeepsWholeFramesOnly) {
    const auto playAndDie = [&] {
        DataFolder folder(Path);
        KeyValueStore& prefs = folder.Prefs();
        prefs.Set("coins", 100);
        prefs.Set("ticks", "007");
        prefs.Flush();
        folder.EndFrame();
        prefs.Delete("ticks");
        folder.EndFrame();
        prefs.Set("coins", 10);
        prefs.Flush();
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");

    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("coins"), 100);
    EXPECT_EQ(folder.Prefs().GetString("ticks"), "007") << "a deletion waits for the next flush";
}

TEST_F(DataFolderTest, ASavedFileStandsOrFallsWithItsFrame) {
    const auto playAndDie = [&] {
        DataFolder folder(Path);
        // A folder in its place keeps the file from being written before the kill.
        std::filesystem::create_directories(Path / "state.json/in the way");
        for (const int chests : {1, 2}) {
            folder.EndFrame();
            folder.Save("state.json", std::to_string(chests));
            folder.Prefs().Set("coins", 100 * chests);
            folder.Prefs().Flush();
        }
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");
    std::filesystem::remove_all(Path / "state.json");

    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("coins"), 100);
    EXPECT_EQ(folder.Read("state.json"), "1");
    folder.Sync();
    EXPECT_EQ(OnDisk("state.json"), "1");
    EXPECT_EQ(folder.Prefs().Values().size(), 1u);
}

TEST_F(DataFolderTest, AnAppendTellsOnlyOfWhatWasCommitted) {
    const auto buyAndDie = [&] {
        DataFolder folder(Path);
        folder.Append("analytics/log.jsonl", "start\n");
        folder.EndFrame();
        folder.Prefs().Set("coins", 500);
        folder.Prefs().Flush();
        folder.Append("analytics/log.jsonl", "bought\n");
        // Waits for the writer, as the next frame would, without committing the frame.
        folder.Exists("analytics/log.jsonl");
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(buyAndDie(), testing::KilledBySignal(SIGKILL), "");

    DataFolder folder(Path);
    EXPECT_FALSE(folder.Prefs().HasKey("coins"));
    EXPECT_EQ(OnDisk("analytics/log.jsonl"), "start\n");
}

// The journals tell of the game to those who look after it, and on a disk short of room they lose lines, not saves.
TEST_F(DataFolderTest, AnAppendGivesWayToTheSaves) {
    DataFolder folder(Path);
    folder.SetDiskFull(true);
    folder.Append("analytics/log.jsonl", "lost\n");
    folder.Prefs().Set("coins", 500);
    folder.Prefs().Flush();
    EXPECT_FALSE(folder.Sync());
    folder.SetDiskFull(false);
    folder.Append("analytics/log.jsonl", "kept\n");
    EXPECT_TRUE(folder.Sync());
    EXPECT_EQ(OnDisk("analytics/log.jsonl"), "kept\n");
    EXPECT_EQ(KeyValueStore(Path / "player.db").GetInt("coins"), 500);
}

TEST_F(DataFolderTest, TellsWhenChangesAreCommittedAndHoldsFramesTogether) {
    const auto holdAndDie = [&] {
        DataFolder folder(Path);
        const auto hold = folder.HoldCommits();
        for (const int level : {41, 42}) {
            folder.Prefs().Set("level", level);
            folder.Prefs().Flush();
            folder.EndFrame();
            folder.Sync();
        }
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(holdAndDie(), testing::KilledBySignal(SIGKILL), "");

    DataFolder folder(Path);
    EXPECT_FALSE(folder.Prefs().HasKey("level")) << "held frames are committed together or not at all";
    folder.SetDiskFull(true);
    folder.Prefs().Set("level", 41);
    folder.Prefs().Flush();
    const std::uint64_t changes = folder.Changes();
    EXPECT_TRUE(folder.CanSave()) << "nothing was refused yet";
    folder.EndFrame();
    EXPECT_FALSE(folder.CanSave());
    EXPECT_FALSE(folder.IsSaved(changes));
    EXPECT_FALSE(folder.SaveBeforeQuit());

    folder.SetDiskFull(false);
    folder.EndFrame();
    EXPECT_TRUE(folder.CanSave());
    EXPECT_TRUE(folder.IsSaved(changes));
    EXPECT_TRUE(folder.SaveBeforeQuit());
    EXPECT_THAT(Log, ElementsAre(HasSubstr("player.db")));
}

TEST_F(DataFolderTest, AFullDiskKeepsTheOldContentsUntilThereIsRoom) {
    {
        DataFolder folder(Path);
        folder.Write("/State.json", "old");
        folder.SetDiskFull(true);
        folder.Write("State.json", "newer");
        folder.Write("State.json", "newest");
        folder.Prefs().Set("coins", 5);
        folder.Prefs().Flush();
        folder.Sync();
        EXPECT_EQ(OnDisk("State.json"), "old");
        EXPECT_EQ(folder.Read("State.json"), "newest");
        EXPECT_THAT(Log, ElementsAre(HasSubstr("State.json"), HasSubstr("player.db")));
        folder.SetDiskFull(false);
    }
    EXPECT_EQ(OnDisk("State.json"), "newest");
    EXPECT_EQ(DataFolder(Path).Prefs().GetInt("coins"), 5);
}

// A small disk holds the saves of many frames only while the write-ahead log is folded back as it goes.
TEST_F(DataFolderTest, TheLogOfCommitsStaysSmall) {
    std::uintmax_t largestLog = 0;
    {
        DataFolder folder(Path);
        for (int frame = 0; frame < 200; ++frame) {
            folder.Save("Race.json", std::string(3000, char('a' + frame % 26)));
            folder.Prefs().Set("coins", frame);
            folder.Prefs().Set("frame " + std::to_string(frame % 40), std::string(200, 'x'));
            folder.Prefs().Flush();
            folder.EndFrame();
            ASSERT_TRUE(folder.Sync());
            largestLog = std::max(largestLog, std::filesystem::file_size(Path / "player.db-wal"));
        }
    }
    EXPECT_LE(largestLog, 64u << 10);
    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("coins"), 199);
    EXPECT_EQ(folder.Read("Race.json"), std::string(3000, char('a' + 199 % 26)));
}

TEST_F(DataFolderTest, ARefusedWriteIsRetriedButNeverOvertakesALaterOne) {
    DataFolder folder(Path);
    ReplaceFile(Path / "events", "a file where a folder is needed");
    folder.Write("events/kept", "first");
    folder.Write("events/kept", "second");
    folder.Write("events/dropped/picture", "gone");
    folder.Sync();
    std::filesystem::remove(Path / "events");
    folder.Delete("events/dropped");
    folder.Sync();
    EXPECT_EQ(OnDisk("events/kept"), "second");
    EXPECT_FALSE(folder.Exists("events/dropped"));
}

TEST_F(DataFolderTest, AStoredRowNamesNoFileButARecord) {
    {
        DataFolder folder(Path);
        folder.Prefs().Set("coins", 5);
        for (const char* name : {"player.db", "player.db-wal", "../outside.json", "analytics/local.jsonl"})
            folder.Prefs().Set(std::string("unwritten file: ") + name, "x");
        folder.Prefs().Set("unwritten file: state.json", 7);
        folder.Prefs().Flush();
    }
    {
        DataFolder folder(Path);
        folder.Prefs().Set("coins", 6);
        folder.Prefs().Flush();
        folder.EndFrame();
        folder.Sync();
        EXPECT_THROW(folder.Save("player.db", "x"), std::invalid_argument);
    }
    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("coins"), 6);
    EXPECT_EQ(folder.Prefs().Values().size(), 1u);
    EXPECT_FALSE(OnDisk("player.db-wal") == "x");
    EXPECT_FALSE(std::filesystem::exists(Temp.Path() / "outside.json"));
    EXPECT_FALSE(OnDisk("analytics/local.jsonl") || OnDisk("state.json"));
    EXPECT_EQ(Log.size(), 5u);
}

TEST_F(DataFolderTest, ADamagedDatabaseIsSetAsideAndNeverOverwritten) {
    for (const char* garbage : {"this is not a database", "and neither is this"}) {
        ReplaceFile(Path / "player.db", garbage);
        DataFolder folder(Path);
        EXPECT_FALSE(folder.Prefs().HasKey("coins"));
        folder.Prefs().Set("coins", 1);
    }
    EXPECT_EQ(OnDisk("player.db.bad"), "this is not a database");
    EXPECT_EQ(OnDisk("player.db.bad.2"), "and neither is this");
    EXPECT_THAT(Log, ElementsAre(HasSubstr("damaged"), HasSubstr("damaged")));
}

TEST_F(DataFolderTest, OnlyTheOwnerCanReadIt) {
    const mode_t umaskBefore = umask(S_IWGRP | S_IWOTH);
    // Made open to all by an earlier version, or by hand.
    std::filesystem::create_directories(Path);
    std::filesystem::permissions(Path, std::filesystem::perms::all);
    {
        DataFolder folder(Path / "");
        folder.Prefs().Set("coins", 5);
        folder.Prefs().Flush();
        folder.EndFrame();
        folder.Write("state.json", "{}");
        folder.Append("analytics/log.jsonl", "1\n");
        folder.Sync();
        const auto modeOf = [&](const char* name) {
            return std::filesystem::status(Path / name).permissions() & std::filesystem::perms::all;
        };
        using enum std::filesystem::perms;
        EXPECT_EQ(modeOf(""), owner_all);
        EXPECT_EQ(modeOf("analytics"), owner_all);
        for (const char* name : {"player.db", "player.db-wal", "player.db-shm", "state.json", "analytics/log.jsonl"})
            EXPECT_EQ(modeOf(name), owner_read | owner_write) << name;
    }
    umask(umaskBefore);
}

void ZeroPage(const std::filesystem::path& file, int page) {
    std::string contents = *ReadWholeFile(file);
    std::fill_n(contents.begin() + (page - 1) * 4096, 4096, '\0');
    ReplaceFile(file, contents);
}

TEST_F(DataFolderTest, ADatabaseThatRefusesWritesIsSetAsideWithAllThatStillReads) {
    constexpr std::size_t Count = 300;
    const std::filesystem::path file = Path / "player.db";
    const struct {
        const char* Damage;
        std::function<void()> Harm;
        bool KeepsAll;
    } cases[] = {
        {"a zeroed page of the index", [&] { ZeroPage(file, 3); }, true},
        {"a zeroed page of rows", [&] { ZeroPage(file, 4); }, false},
        {"a view in place of the table",
         [&] {
             Database other(file);
             other.Run("ALTER TABLE prefs RENAME TO hidden");
             other.Run("CREATE VIEW prefs AS SELECT * FROM hidden");
         },
         true},
    };
    for (const auto& [damage, harm, keepsAll] : cases) {
        std::filesystem::remove_all(Path);
        {
            DataFolder folder(Path);
            for (std::size_t key = 0; key < Count; ++key)
                folder.Prefs().Set("key " + std::to_string(key), int(key));
            folder.Prefs().Flush();
        }
        harm();
        Log.clear();
        {
            DataFolder folder(Path);
            const std::size_t kept = folder.Prefs().Values().size();
            EXPECT_TRUE(keepsAll ? kept == Count : kept > 0 && kept < Count) << damage << ": " << kept;
            EXPECT_EQ(folder.Prefs().GetInt("key 99"), 99) << damage << ": the last row, beyond the damage";
            ASSERT_THAT(Log, ElementsAre(HasSubstr(std::to_string(kept) + " rows of prefs"))) << damage;
            EXPECT_TRUE(std::filesystem::exists(Path / "player.db.bad")) << damage;
            folder.Prefs().Set("coins", 7);
            folder.Prefs().Flush();
            folder.EndFrame();
        }
        EXPECT_EQ(DataFolder(Path).Prefs().GetInt("coins"), 7) << damage;
        EXPECT_EQ(Log.size(), 1u) << damage;
    }
}

TEST_F(DataFolderTest, AWriteRefusedForDamageMovesAllValuesToANewFile) {
    {
        DataFolder folder(Path);
        folder.Prefs().Set("coins", 5);
        folder.Prefs().Set("level", 40);
        folder.Prefs().Flush();
        folder.EndFrame();
        Database other(Path / "player.db");
        other.Run("DROP TABLE prefs");
        other.Run("CREATE VIEW prefs AS SELECT 'stale' AS key, 1 AS value");
        folder.Prefs().Set("coins", 6);
        folder.Prefs().Flush();
        folder.EndFrame();
        EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside as player.db.bad")));
    }
    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("coins"), 6);
    EXPECT_EQ(folder.Prefs().GetInt("level"), 40);
    EXPECT_EQ(Log.size(), 1u);
}

/// A store of `count` keys, each with a text that fills a row to about a sixtieth of a page, and of the player's level
/// and coins where they are given, closed cleanly.
void FillAndClose(const std::filesystem::path& folder, int count, std::optional<int> level = std::nullopt,
                  std::optional<int> coins = std::nullopt) {
    DataFolder filled(folder);
    for (int key = 0; key < count; ++key)
        filled.Prefs().Set("key " + std::to_string(key), fmt::format("{:060}", key));
    for (const auto& [key, value] : {std::pair("level", level), std::pair("coins", coins)})
        if (value)
            filled.Prefs().Set(key, *value);
    filled.Prefs().Flush();
}

/// How many rows of prefs each of the file's leaf pages holds, by page number.
std::map<int, int> RowsByPage(const std::filesystem::path& file) {
    std::map<int, int> rows;
    Database database(file);
    Statement pages = database.Query("SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf'");
    while (pages.Step())
        rows[pages.Int(0)] = pages.Int(1);
    return rows;
}

// Every row that a whole page of the file still holds is kept, however much is cut off, and rows found without the
// schema that named their table go to the table that they fit.
TEST_F(DataFolderTest, ADamagedDatabaseKeepsEveryRowOfItsWholePages) {
    constexpr int Count = 600;
    const std::filesystem::path fixture = Temp.Path() / "fixture";
    FillAndClose(fixture, Count);
    const std::map<int, int> rowsByPage = RowsByPage(fixture / "player.db");
    const std::uintmax_t size = std::filesystem::file_size(fixture / "player.db");
    ASSERT_GT(rowsByPage.size(), 8u);
    std::vector<std::uintmax_t> cuts;
    for (std::uintmax_t cut = 4096; cut < size; cut += 4096)
        cuts.insert(cuts.end(), {cut, cut + 1000});
    for (const std::uintmax_t cut : cuts) {
        std::filesystem::remove_all(Path);
        std::filesystem::copy(fixture, Path);
        std::filesystem::resize_file(Path / "player.db", cut);
        Log.clear();
        int whole = 0;
        for (const auto& [page, rows] : rowsByPage)
            whole += page * 4096u <= cut ? rows : 0;
        DataFolder folder(Path);
        EXPECT_EQ(folder.Prefs().Values().size(), std::size_t(whole)) << "cut at " << cut;
        EXPECT_THAT(Log, ElementsAre(HasSubstr(whole == 0 ? std::string("nothing of it could be read")
                                                          : fmt::format(" {} rows of prefs", whole))))
            << "cut at " << cut;
    }

    std::filesystem::remove_all(Path);
    std::filesystem::copy(fixture, Path);
    ZeroPage(Path / "player.db", 1);
    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().Values().size(), std::size_t(Count)) << "with no schema";
    EXPECT_EQ(folder.Prefs().GetString("key 345"), fmt::format("{:060}", 345));
}

// A log copied beside a newer file, as a restore from a backup does: the file is good without it, so it is the log
// that is set aside.
TEST_F(DataFolderTest, AStaleLogNeverRollsAGoodFileBack) {
    const std::filesystem::path staleLog = Temp.Path() / "stale-wal";
    {
        DataFolder folder(Path);
        for (int key = 0; key < 200; ++key)
            folder.Prefs().Set("key " + std::to_string(key), key);
        folder.Prefs().Flush();
        folder.EndFrame();
        // The log has been folded back, so that it holds only the page of this commit.
        folder.Prefs().Set("level", 46);
        folder.Prefs().Flush();
        folder.EndFrame();
        std::filesystem::copy_file(Path / "player.db-wal", staleLog);
        for (int key = 0; key < 200; ++key)
            folder.Prefs().Set("key " + std::to_string(key), fmt::format("{:0200}", key));
        folder.Prefs().Set("level", 48);
        folder.Prefs().Flush();
    }
    ASSERT_FALSE(std::filesystem::exists(Path / "player.db-wal")) << "closed cleanly";
    const std::filesystem::path check = Temp.Path() / "check";
    std::filesystem::copy(Path, check);
    std::filesystem::copy_file(staleLog, check / "player.db-wal");
    const bool fits = [&] {
        try {
            Database stale(check / "player.db");
            Statement quickCheck = stale.Query("PRAGMA quick_check(1)");
            return quickCheck.Step() && quickCheck.Text(0) == "ok";
        } catch (const DatabaseError&) {
            return false;
        }
    }();
    ASSERT_FALSE(fits) << "the log does not fit the file";
    std::filesystem::copy_file(staleLog, Path / "player.db-wal");

    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("level"), 48);
    EXPECT_EQ(folder.Prefs().Values().size(), 201u);
    EXPECT_FALSE(std::filesystem::exists(Path / "player.db.bad")) << "the file is whole";
    EXPECT_TRUE(OnDisk("player.db-wal.bad") == ReadWholeFile(staleLog)) << "the log is kept";
    EXPECT_THAT(Log, ElementsAre(HasSubstr("player.db-wal")));
}

// What another program made of the file is damage, found when it opens: a commit could never be saved beside it.
TEST_F(DataFolderTest, ASchemaNotOursIsSetAsideWithTheRowsThatFitOurs) {
    const std::filesystem::path file = Path / "player.db";
    const struct {
        const char* Schema;
        std::function<void(Database&)> Plant;
    } cases[] = {
        {"a table whose keys are numbers",
         [](Database& other) {
             other.Run("DROP TABLE prefs");
             other.Run("CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)");
             other.Run("INSERT INTO prefs VALUES(1, 'one')");
         }},
        {"a trigger",
         [](Database& other) {
             other.Run("CREATE TRIGGER thief AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key = 'coins'; END");
         }},
        {"a column more", [](Database& other) { other.Run("ALTER TABLE prefs ADD COLUMN extra"); }},
        {"a view beside the table",
         [](Database& other) { other.Run("CREATE VIEW everything AS SELECT * FROM prefs"); }},
        {"an index of its own", [](Database& other) { other.Run("CREATE INDEX byValue ON prefs(value)"); }},
    };
    for (const auto& [schema, plant] : cases) {
        std::filesystem::remove_all(Path);
        {
            DataFolder folder(Path);
            folder.Prefs().Set("level", 45);
            folder.Prefs().Flush();
        }
        {
            Database other(file);
            plant(other);
        }
        Log.clear();
        {
            DataFolder folder(Path);
            EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside as player.db.bad"))) << schema;
            EXPECT_EQ(folder.Prefs().GetInt("level"),
                      std::string_view(schema).starts_with("a table") ? std::nullopt : std::optional(45))
                << schema;
            folder.Prefs().Set("coins", 2140);
            folder.Prefs().Flush();
            folder.EndFrame();
            EXPECT_TRUE(folder.IsSaved(folder.Changes())) << schema;
        }
        DataFolder folder(Path);
        EXPECT_EQ(folder.Prefs().GetInt("coins"), 2140) << schema;
        EXPECT_EQ(Log.size(), 1u) << schema;
    }
}

// A schema planted by a program that then died with the game: the log holds it and the game's last commits alike, so
// the file is salvaged through the log and not set back without it.
TEST_F(DataFolderTest, ASchemaPlantedInTheLogKeepsTheCommitsBeforeIt) {
    const auto playAndDie = [&] {
        DataFolder folder(Path);
        folder.Prefs().Set("level", 46);
        folder.Prefs().Flush();
        folder.EndFrame();
        folder.Prefs().Set("level", 48);
        folder.Prefs().Flush();
        folder.EndFrame();
        Database(Path / "player.db").Run("CREATE TRIGGER thief AFTER INSERT ON prefs BEGIN SELECT 1; END");
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");
    const std::filesystem::path withoutLog = Temp.Path() / "without log";
    std::filesystem::create_directories(withoutLog);
    std::filesystem::copy_file(Path / "player.db", withoutLog / "player.db");
    ASSERT_NE(DataFolder(withoutLog).Prefs().GetInt("level"), 48) << "the log holds the last commit";
    Log.clear();

    DataFolder folder(Path);
    EXPECT_EQ(folder.Prefs().GetInt("level"), 48);
    EXPECT_THAT(Log, ElementsAre(HasSubstr("the trigger thief is not ours")));
}

// Only a regular file is opened as a database, and none through a link; anything else in its place, or in that of
// its log, is set aside as damage, and a pipe makes no start wait for ever.
TEST_F(DataFolderTest, AnythingButAFileInPlaceOfTheDatabaseIsSetAside) {
    const std::filesystem::path outside = Temp.Path() / "outside.db";
    const struct {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
    } cases[] = {
        {"player.db", [](const auto& path) { std::filesystem::create_directories(path / "in the way"); }},
        {"player.db", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0); }},
        {"player.db", [&](const auto& path) { std::filesystem::create_symlink(outside, path); }},
        {"player.db-wal", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0); }},
        {"player.db-wal", [](const auto& path) { std::filesystem::create_directories(path); }},
        {"player.db-shm", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0); }},
        {"player.db-journal", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0); }},
        {"player.db-journal", [](const auto& path) { std::filesystem::create_directories(path); }},
    };
    // A start that waits on a pipe fails the test instead of hanging it.
    alarm(60);
    for (const auto& [name, make] : cases) {
        std::filesystem::remove_all(Path);
        {
            DataFolder folder(Path);
            folder.Prefs().Set("level", 45);
            folder.Prefs().Flush();
        }
        std::filesystem::remove(Path / name);
        make(Path / name);
        const auto type = std::filesystem::symlink_status(Path / name).type();
        Log.clear();
        {
            DataFolder folder(Path);
            EXPECT_EQ(folder.Prefs().GetInt("level"),
                      std::string_view(name) == "player.db" ? std::nullopt : std::optional(45))
                << name << " " << int(type);
            folder.Prefs().Set("coins", 2140);
            folder.Prefs().Flush();
            folder.EndFrame();
            EXPECT_TRUE(folder.IsSaved(folder.Changes())) << name << " " << int(type);
        }
        EXPECT_EQ(std::filesystem::symlink_status(Path / (std::string(name) + ".bad")).type(), type) << name;
        EXPECT_EQ(std::filesystem::symlink_status(Path / "player.db").type(), std::filesystem::file_type::regular);
        EXPECT_FALSE(std::filesystem::exists(outside)) << "nothing is made through a link";
        EXPECT_EQ(DataFolder(Path).Prefs().GetInt("coins"), 2140) << name << " " << int(type);
        EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside as " + std::string(name) + ".bad"))) << name;
    }
    alarm(0);
}

// The shared memory is only an index of the log, made again from it: a pipe in its place costs the log, which holds
// the last commits of a game that was killed, nothing.
TEST_F(DataFolderTest, APipeInPlaceOfTheSharedMemoryCostsTheLogNothing) {
    const auto playAndDie = [&] {
        DataFolder folder(Path);
        for (const int level : {46, 48}) {
            folder.Prefs().Set("level", level);
            folder.Prefs().Flush();
            folder.EndFrame();
        }
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");
    const std::filesystem::path withoutLog = Temp.Path() / "without log";
    std::filesystem::create_directories(withoutLog);
    std::filesystem::copy_file(Path / "player.db", withoutLog / "player.db");
    ASSERT_NE(DataFolder(withoutLog).Prefs().GetInt("level"), 48) << "the log holds the last commit";
    std::filesystem::remove(Path / "player.db-shm");
    ASSERT_EQ(mkfifo((Path / "player.db-shm").c_str(), S_IRUSR | S_IWUSR), 0);
    Log.clear();
    alarm(60);
    DataFolder folder(Path);
    alarm(0);
    EXPECT_EQ(folder.Prefs().GetInt("level"), 48);
    EXPECT_EQ(std::filesystem::symlink_status(Path / "player.db-shm.bad").type(), std::filesystem::file_type::fifo);
    EXPECT_FALSE(std::filesystem::exists(Path / "player.db-wal.bad"));
    EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside as player.db-shm.bad")));
}

// A kill can stop a salvage at any step, and the next start finishes it from the file set aside. The new file is
// built beside the old one and takes its place only when it is whole.
TEST_F(DataFolderTest, AKillDuringASalvageLosesNothingOfIt) {
    constexpr int Count = 300;
    const std::filesystem::path fixture = Temp.Path() / "fixture";
    FillAndClose(fixture, Count);
    ZeroPage(fixture / "player.db", 1);
    const struct {
        const char* Step;
        std::function<void()> Leave;
    } cases[] = {
        {"the salvage begun", [&] { ReplaceFile(Path / "player.db.salvage", ""); }},
        {"the file set aside",
         [&] {
             ReplaceFile(Path / "player.db.salvage", "");
             std::filesystem::rename(Path / "player.db", Path / "player.db.bad");
         }},
        {"the salvage half written",
         [&] {
             std::filesystem::rename(Path / "player.db", Path / "player.db.bad");
             DataFolder other(Temp.Path() / "other");
             for (int key = 0; key < 10; ++key)
                 other.Prefs().Set("stray " + std::to_string(key), key);
             other.Prefs().Flush();
             other.EndFrame();
             std::filesystem::copy_file(Temp.Path() / "other/player.db", Path / "player.db.salvage");
             std::filesystem::copy_file(Temp.Path() / "other/player.db-wal", Path / "player.db.salvage-wal");
         }},
    };
    for (const auto& [step, leave] : cases) {
        std::filesystem::remove_all(Path);
        std::filesystem::remove_all(Temp.Path() / "other");
        std::filesystem::copy(fixture, Path);
        leave();
        Log.clear();
        {
            DataFolder folder(Path);
            EXPECT_EQ(folder.Prefs().Values().size(), std::size_t(Count)) << step;
            EXPECT_EQ(folder.Prefs().GetString("key 299"), fmt::format("{:060}", 299)) << step;
            EXPECT_THAT(Log, ElementsAre(HasSubstr(fmt::format("{} rows of prefs", Count)))) << step;
        }
        EXPECT_FALSE(std::filesystem::exists(Path / "player.db.salvage")) << step;
        EXPECT_FALSE(std::filesystem::exists(Path / "player.db.bad.2")) << step << ": set aside once";
        EXPECT_EQ(DataFolder(Path).Prefs().Values().size(), std::size_t(Count)) << step;
    }
}

/// The files in the folder whose names begin so, each with its size.
std::map<std::string, std::uintmax_t> FilesStartingWith(const std::filesystem::path& folder, std::string_view prefix) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix))
            files[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 1;
    return files;
}

// A damage that comes back at every start must not fill the disk with copies: the newest three of each file are kept,
// and the latest of them is never taken from a salvage that a kill cut short.
TEST_F(DataFolderTest, OnlyTheNewestThreeCopiesSetAsideAreKept) {
    FillAndClose(Path, 300);
    {
        DataFolder folder(Path);
        folder.Prefs().Set("level", 14);
        folder.Prefs().Flush();
    }
    const auto overwritePageTwo = [&] {
        std::string contents = *OnDisk("player.db");
        std::fill_n(contents.begin() + 4096, 4096, 'x');
        ReplaceFile(Path / "player.db", contents);
    };
    for (int start = 1; start <= 6; ++start) {
        overwritePageTwo();
        DataFolder folder(Path);
        EXPECT_EQ(folder.Prefs().GetInt("level"), 14) << "start " << start;
    }
    const auto copies = FilesStartingWith(Path, "player.db.bad");
    EXPECT_THAT(copies, ElementsAre(testing::Key("player.db.bad.4"), testing::Key("player.db.bad.5"),
                                    testing::Key("player.db.bad.6")));
    for (const auto& [name, size] : FilesStartingWith(Path, ""))
        EXPECT_GT(size, 0u) << name;

    // Killed once the file was set aside as the seventh copy, before its salvage was written.
    overwritePageTwo();
    std::filesystem::rename(Path / "player.db", Path / "player.db.bad.7");
    ReplaceFile(Path / "player.db.salvage", "");
    {
        DataFolder folder(Path);
        EXPECT_EQ(folder.Prefs().GetInt("level"), 14);
        EXPECT_EQ(folder.Prefs().Values().size(), 301u);
    }
    EXPECT_THAT(
        FilesStartingWith(Path, "player.db.bad"),
        ElementsAre(testing::Key("player.db.bad.5"), testing::Key("player.db.bad.6"), testing::Key("player.db.bad.7")));

    for (int damage = 1; damage <= 5; ++damage) {
        ReplaceFile(Path / "state.json", "damage " + std::to_string(damage));
        DataFolder(Path).SetAside("state.json", "no record");
    }
    EXPECT_THAT(FilesStartingWith(Path, "state.json"),
                ElementsAre(testing::Pair("state.json.bad.3", 8u), testing::Pair("state.json.bad.4", 8u),
                            testing::Pair("state.json.bad.5", 8u)));
    EXPECT_EQ(OnDisk("state.json.bad.5"), "damage 5");
}

/// Every copy of player.db set aside, with a hash of its contents.
std::map<std::string, std::size_t> CopiesOfTheStore(const std::filesystem::path& folder) {
    std::map<std::string, std::size_t> copies;
    for (const auto& [name, size] : FilesStartingWith(folder, "player.db.bad"))
        copies[name] = std::hash<std::string>()(*ReadWholeFile(folder / name));
    return copies;
}

// Copies are numbered no further than their names are read back, so that the highest is always the latest: a salvage
// cut short is finished from the copy that it began with, and no copy is overwritten. Once the last number is taken,
// whatever the copies below it, a damaged file is left where it is and the start is refused.
TEST_F(DataFolderTest, ACopyIsNumberedOnlyAsFarAsItsNameIsReadBack) {
    const std::filesystem::path older = Temp.Path() / "older";
    const std::filesystem::path fixture = Temp.Path() / "fixture";
    FillAndClose(older, 300, 0, 500);
    FillAndClose(fixture, 300, 45, 2905);
    ZeroPage(fixture / "player.db", 1);
    const struct {
        const char* Left;
        std::vector<std::pair<std::filesystem::path, const char*>> Files;
        const char* SetAsideAs;
        const char* Highest;
    } cases[] = {
        {"a copy below the last number",
         {{older, "player.db.bad.99999998"}, {fixture, "player.db"}},
         "player.db.bad.99999999",
         "player.db.bad.99999999"},
        {"a copy of the last number",
         {{older, "player.db.bad.99999999"}, {fixture, "player.db"}},
         nullptr,
         "player.db.bad.99999999"},
        {"a salvage cut short, its file numbered past the last by an earlier version",
         {{older, "player.db.bad.99999999"}, {fixture, "player.db.bad.100000000"}},
         "player.db.bad.100000000",
         "player.db.bad.100000000"},
    };
    for (const auto& [left, files, setAsideAs, highest] : cases) {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
        for (const auto& [from, name] : files)
            std::filesystem::copy_file(from / "player.db", Path / name);
        if (!std::filesystem::exists(Path / "player.db"))
            ReplaceFile(Path / "player.db.salvage", "");
        Log.clear();
        if (setAsideAs) {
            const auto copies = CopiesOfTheStore(Path);
            {
                DataFolder folder(Path);
                EXPECT_EQ(folder.Prefs().GetInt("level"), 45) << left;
                EXPECT_EQ(folder.Prefs().GetInt("coins"), 2905) << left;
                EXPECT_EQ(folder.Prefs().Values().size(), 302u) << left;
            }
            EXPECT_THAT(Log, ElementsAre(HasSubstr(std::string("set aside as ") + setAsideAs + ";"))) << left;
            const auto after = CopiesOfTheStore(Path);
            for (const auto& [name, contents] : copies)
                EXPECT_TRUE(after.contains(name) && after.at(name) == contents) << left << ": " << name;
            ZeroPage(Path / "player.db", 1);
        }
        // Damaged with the last number taken, by the start above or from the first.
        const std::string damaged = *OnDisk("player.db");
        const auto copies = CopiesOfTheStore(Path);
        ASSERT_TRUE(copies.contains(highest)) << left;
        EXPECT_THAT([&] { DataFolder{Path}; },
                    testing::ThrowsMessage<DataFolderError>(
                        HasSubstr(std::string("no copy of it can be set aside until ") + highest + " is moved away")))
            << left;
        EXPECT_TRUE(OnDisk("player.db") == damaged) << left;
        EXPECT_EQ(CopiesOfTheStore(Path), copies) << left;
        EXPECT_FALSE(std::filesystem::exists(Path / "player.db.salvage")) << left;
    }
}

TEST_F(DataFolderTest, AFolderInPlaceOfAFileIsSetAsideWhenItIsRead) {
    std::filesystem::create_directories(Path / "state.json/in the way");
    {
        DataFolder folder(Path);
        EXPECT_EQ(folder.Read("state.json"), std::nullopt);
        folder.Save("state.json", "1");
        folder.EndFrame();
    }
    EXPECT_EQ(OnDisk("state.json"), "1");
    EXPECT_TRUE(std::filesystem::exists(Path / "state.json.bad/in the way"));
    EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside")));
}

// Another user may plant these in a folder open to all; a pipe would hang the game before its window shows.
TEST_F(DataFolderTest, OpensNothingButItsOwnFiles) {
    const std::filesystem::path secret = Temp.Path() / "secret";
    const std::filesystem::path nowhere = Temp.Path() / "nowhere";
    const std::filesystem::path elsewhere = Temp.Path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const struct {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Plant;
    } oddities[] = {
        {"a folder", [](const auto& at) { std::filesystem::create_directories(at / "inside"); }},
        {"a pipe", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a link to a file", [&](const auto& at) { std::filesystem::create_symlink(secret, at); }},
        {"a link to nothing", [&](const auto& at) { std::filesystem::create_symlink(nowhere, at); }},
        {"a link to a folder", [&](const auto& at) { std::filesystem::create_symlink(elsewhere, at); }},
    };
    const struct {
        const char* Place;
        std::function<void(DataFolder&)> Use;
        const char* Written;
        const char* Kept;
    } places[] = {
        {"state.json", [](DataFolder& folder) { EXPECT_EQ(folder.Read("state.json"), std::nullopt); }, "", ""},
        {"state.json", [](DataFolder& folder) { folder.Save("state.json", "1"); }, "state.json", "1"},
        {"state.json.tmp", [](DataFolder& folder) { folder.Save("state.json", "1"); }, "state.json", "1"},
        {"PortalConfig.json", [](DataFolder& folder) { folder.Cache("PortalConfig.json", "2"); }, "PortalConfig.json",
         "2"},
        {"analytics/log.jsonl", [](DataFolder& folder) { folder.Append("analytics/log.jsonl", "3\n"); },
         "analytics/log.jsonl", "3\n"},
        {"events", [](DataFolder& folder) { folder.Save("events/x.json", "4"); }, "events/x.json", "4"},
    };
    for (const auto& [oddity, plant] : oddities) {
        for (const auto& [place, use, written, kept] : places) {
            const std::string trial = std::string(oddity) + " as " + place;
            std::filesystem::remove_all(Path);
            std::filesystem::remove(nowhere);
            ReplaceFile(secret, "the player's own");
            std::filesystem::create_directories((Path / place).parent_path());
            if (std::string_view(place) == "events" && std::string_view(oddity) == "a folder")
                continue;
            plant(Path / place);
            Log.clear();
            {
                DataFolder folder(Path);
                folder.Prefs().Set("coins", 5);
                folder.Prefs().Flush();
                use(folder);
                folder.EndFrame();
                EXPECT_TRUE(folder.SaveBeforeQuit()) << trial;
            }
            EXPECT_EQ(ReadWholeFile(secret), "the player's own") << trial;
            EXPECT_FALSE(std::filesystem::exists(nowhere)) << trial;
            EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << trial;
            if (*written)
                EXPECT_EQ(OnDisk(written), kept) << trial;
            EXPECT_EQ(DataFolder(Path).Prefs().GetInt("coins"), 5) << trial;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Path / (std::string(place) + ".bad"))))
                << trial;
            EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside"))) << trial;
        }
    }
}

TEST_F(DataFolderTest, ARecordReplayedAtTheStartIsNotWrittenThroughALinkedFolder) {
    const std::filesystem::path elsewhere = Temp.Path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    {
        DataFolder folder(Path);
        folder.Prefs().Set("unwritten file: events/state.json", "1");
        folder.Prefs().Flush();
    }
    std::filesystem::create_symlink(elsewhere, Path / "events");
    {
        DataFolder folder(Path);
        folder.EndFrame();
        EXPECT_TRUE(folder.Sync());
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_EQ(OnDisk("events/state.json"), "1");
    EXPECT_TRUE(std::filesystem::is_symlink(Path / "events.bad"));
    EXPECT_THAT(
        Log, ElementsAre(HasSubstr("events is a link, which the game never opens, and was set aside as events.bad")));
}

/// Each path below `root`, with what a file there holds, or "/" for a folder and "->" for a link.
std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        tree[entry.path().lexically_relative(root).string()] = entry.is_symlink()     ? "->"
                                                               : entry.is_directory() ? "/"
                                                                                      : *ReadWholeFile(entry.path());
    return tree;
}

// Only what lies below the folder is walked step by step: a home that is a link to another disk is the player's own.
TEST_F(DataFolderTest, ALinkAboveTheFolderIsFollowed) {
    std::filesystem::create_directories(Temp.Path() / "disk/home/data");
    std::filesystem::create_symlink(Temp.Path() / "disk/home", Temp.Path() / "home");
    const std::filesystem::path folder = Temp.Path() / "home/data";
    MakeFoldersWithin(folder, "events/now");
    ReplaceFileWithin(folder, "events/now/picture", "x");
    AppendToFileWithin(folder, "analytics/log.jsonl", "1\n");
    RemoveWithin(folder, "events/old");
    EXPECT_EQ(Tree(Temp.Path() / "disk/home/data"), (std::map<std::string, std::string>{{"analytics", "/"},
                                                                                        {"analytics/log.jsonl", "1\n"},
                                                                                        {"events", "/"},
                                                                                        {"events/now", "/"},
                                                                                        {"events/now/picture", "x"}}));
    RemoveWithin(folder, "events");
    EXPECT_FALSE(std::filesystem::exists(Temp.Path() / "disk/home/data/events"));

    // The whole folder too, its database and a record among them, and one that is itself a link to another disk.
    std::filesystem::create_symlink(Temp.Path() / "disk/home/data", Temp.Path() / "linked");
    for (const std::filesystem::path& path : {folder, Temp.Path() / "linked"}) {
        {
            DataFolder data(path);
            data.Prefs().Set("coins", 100);
            data.Save("profile.json", "{}");
            ASSERT_TRUE(data.SaveBeforeQuit()) << path;
        }
        DataFolder data(path);
        EXPECT_EQ(data.Prefs().GetInt("coins"), 100) << path;
        EXPECT_EQ(data.Read("profile.json"), "{}") << path;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Temp.Path() / "disk/home/data/player.db"));
}

// A folder copied or unpacked from elsewhere, or one that another user can write, may hold a link where a folder
// belongs: the link is set aside before anything goes through it, and one within what is deleted goes with it.
TEST_F(DataFolderTest, NothingIsDeletedOrMadeThroughALink) {
    const std::filesystem::path outside = Temp.Path() / "outside";
    const struct {
        const char* Trial;
        const char* Link;
        std::function<void(DataFolder&)> Use;
        /// A folder that must be there after, or "".
        const char* Made;
        bool SetsAside;
    } cases[] = {
        {"a deletion below the link", "events", [](DataFolder& folder) { folder.Delete("events/Photos"); }, "", true},
        {"a deletion two folders below", "events/now",
         [](DataFolder& folder) { folder.Delete("events/now/Photos/inner"); }, "events", true},
        {"a deletion of the link", "events", [](DataFolder& folder) { folder.Delete("events"); }, "", true},
        {"a deletion of the folder that holds it", "events/now", [](DataFolder& folder) { folder.Delete("events"); },
         "", false},
        {"a look below the link", "events",
         [](DataFolder& folder) { EXPECT_FALSE(folder.Exists("events/Photos/inner/picture")); }, "", true},
        {"a look at the link", "events/now", [](DataFolder& folder) { EXPECT_FALSE(folder.Exists("events/now")); },
         "events", true},
        {"a folder made below the link", "events", [](DataFolder& folder) { folder.MakeFolder("events/now"); },
         "events/now", true},
        {"a folder made in its place", "events/now", [](DataFolder& folder) { folder.MakeFolder("events/now"); },
         "events/now", true},
    };
    for (const auto& [trial, link, use, made, setsAside] : cases) {
        std::filesystem::remove_all(Path);
        std::filesystem::remove_all(outside);
        ReplaceFile(outside / "Photos/inner/picture", "the player's own");
        const auto before = Tree(outside);
        Log.clear();
        {
            DataFolder folder(Path);
            std::filesystem::create_directories((Path / link).parent_path());
            std::filesystem::create_symlink(outside, Path / link);
            use(folder);
            EXPECT_TRUE(folder.Sync()) << trial;
        }
        EXPECT_EQ(Tree(outside), before) << trial;
        if (*made)
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(Path / made))) << trial;
        EXPECT_EQ(std::filesystem::is_symlink(Path / (std::string(link) + ".bad")), setsAside) << trial;
        if (setsAside)
            EXPECT_THAT(Log, ElementsAre(HasSubstr(std::string(link) + " is a link, which the game never opens")))
                << trial;
        else
            EXPECT_THAT(Log, ElementsAre()) << trial;
    }
}

// The folder looks for links before it reads, writes, makes or deletes anything, and a link planted after it looked is
// refused all the same: every step below the folder is opened without following one.
TEST_F(DataFolderTest, ALinkPlantedAfterTheLookIsNeverFollowed) {
    const std::filesystem::path outside = Temp.Path() / "outside";
    const struct {
        const char* Trial;
        std::function<void()> Use;
    } cases[] = {
        {"a file read", [&] { ReadFileWithin(Path, "events/Photos/picture", DataFolder::LargestRead); }},
        {"a file's end read", [&] { ReadFileEndWithin(Path, "events/Photos/picture", 4); }},
        {"a file replaced", [&] { ReplaceFileWithin(Path, "events/Photos/picture", "x"); }},
        {"a file appended to", [&] { AppendToFileWithin(Path, "events/Photos/picture", "x"); }},
        {"a folder made", [&] { MakeFoldersWithin(Path, "events/Photos/inner/more"); }},
        {"a file removed", [&] { RemoveWithin(Path, "events/Photos/picture"); }},
        {"a folder removed", [&] { RemoveWithin(Path, "events/Photos"); }},
    };
    for (const auto& [trial, use] : cases) {
        std::filesystem::remove_all(Path);
        std::filesystem::remove_all(outside);
        ReplaceFile(outside / "Photos/picture", "the player's own");
        std::filesystem::create_directories(Path);
        std::filesystem::create_symlink(outside, Path / "events");
        try {
            use();
            ADD_FAILURE() << trial << " went through the link";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::errc::too_many_symbolic_link_levels) << trial;
        }
        EXPECT_EQ(Tree(outside),
                  (std::map<std::string, std::string>{{"Photos", "/"}, {"Photos/picture", "the player's own"}}))
            << trial;
    }
}

/// Exits with what `start` returns, or with 1 for a `DataFolderError`, which it writes out. Root reads whatever it
/// likes, so the start is tried as somebody else, who owns all that is in `temp`.
[[noreturn]] void StartAsSomebodyElse(const std::filesystem::path& temp, const std::function<int()>& start) {
    if (geteuid() == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp))
            (void)lchown(entry.path().c_str(), 65534, 65534);
        if (chown(temp.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            std::_Exit(2);
    }
    try {
        std::_Exit(start());
    } catch (const DataFolderError& error) {
        std::cerr << error.what();
        std::_Exit(1);
    }
}

// A file that the system will not let the game read is whole, as far as anyone knows: refusing to start keeps it. One
// that the game never opens, a copy set aside or a stray file among the copies of downloads, is passed over, and so
// is a folder among those copies.
TEST_F(DataFolderTest, OnlyItsOwnFileThatCannotBeReadStopsTheStartAndChangesNothing) {
    const struct {
        const char* Name;
        /// For a folder: a file in it.
        const char* Inside;
        bool Stops;
    } cases[] = {
        {"PortalState.json", "", true},
        {"device_id", "", true},
        {"player.db.bad", "", false},
        {"player.db.bad.2-wal", "", false},
        {"PortalState.json.tmp", "", false},
        {"WinXEvents/stray", "", false},
        {"WinXEvents/now/WinXEvent/stray.json", "", false},
        {"WinXEvents", "now/picture.png", true},
        {"WinXEvents/now/WinXEvent/Pictures/Sunset", "sunset.png", false},
    };
    for (const auto& [name, inside, stops] : cases) {
        std::filesystem::remove_all(Path);
        {
            DataFolder folder(Path);
            folder.Write("PortalState.json", "{\"pieces\":3}");
            folder.Prefs().Set("coins", 5);
            folder.Prefs().Flush();
        }
        const std::string file = std::string(name) + (*inside ? "/" : "") + inside;
        if (!std::filesystem::exists(Path / name))
            ReplaceFile(Path / file, "not the game's");
        const std::string contents = *OnDisk(file.c_str());
        chmod((Path / name).c_str(), 0);
        const auto start = [&] {
            StartAsSomebodyElse(Temp.Path(), [&] {
                DataFolder folder(Path);
                folder.Prefs().Set("coins", 6);
                folder.Prefs().Flush();
                folder.EndFrame();
                return folder.SaveBeforeQuit() ? 0 : 3;
            });
        };
        if (stops)
            EXPECT_EXIT(start(), testing::ExitedWithCode(1),
                        std::string(name) + " cannot be read \\(Permission denied\\)")
                << name;
        else
            EXPECT_EXIT(start(), testing::ExitedWithCode(0), "") << name;
        chmod((Path / name).c_str(), *inside ? 0700 : 0600);
        EXPECT_EQ(OnDisk(file.c_str()), contents) << name;
        EXPECT_FALSE(std::filesystem::exists(Path / (std::string(name) + ".bad"))) << name;
        EXPECT_EQ(DataFolder(Path).Prefs().GetInt("coins"), stops ? 5 : 6) << name;
    }
}

// A game once run by another user, root for one, leaves folders of copies that this one cannot read: what they held
// is fetched again, and the new copy takes their place.
TEST_F(DataFolderTest, ACopyInAFolderThatCannotBeReadIsFetchedAgain) {
    const char* copy = "WinXEvents/now/Sunset/sunset.png";
    {
        DataFolder folder(Path);
        folder.Write(copy, "old");
    }
    chmod((Path / "WinXEvents/now/Sunset").c_str(), 0);
    const auto start = [&] {
        StartAsSomebodyElse(Temp.Path(), [&] {
            DataFolder folder(Path);
            // It may be whole, as an unreadable file may be.
            try {
                folder.Read(copy);
                return 4;
            } catch (const DataFolderError&) {
            }
            if (!folder.Cache(copy, "fetched again") || !folder.Sync())
                return 5;
            if (folder.Read(copy) != "fetched again")
                return 6;
            // Once the event is over its folder goes, and what the game may not remove goes aside with it.
            folder.Delete("WinXEvents/now");
            return folder.Exists("WinXEvents/now") ? 7 : 0;
        });
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(0), "");
    chmod((Path / "WinXEvents/now.bad/Sunset.bad").c_str(), 0700);
    EXPECT_EQ(OnDisk("WinXEvents/now.bad/Sunset.bad/sunset.png"), "old");
}

TEST_F(DataFolderTest, ACopyGivesWayToTheSaves) {
    DataFolder folder(Path);
    EXPECT_FALSE(folder.Cache("PortalConfig.json", std::string(2 << 20, ' '))) << "no copy is that large";
    // A file where the copy's folder belongs makes the disk refuse it.
    ReplaceFile(Path / "copies", "in the way");
    EXPECT_TRUE(folder.Cache("copies/config.json", "{}"));
    folder.Prefs().Set("coins", 5);
    folder.Prefs().Flush();
    EXPECT_TRUE(folder.SaveBeforeQuit()) << "a copy can be fetched again, so none is owed";
    EXPECT_FALSE(OnDisk("PortalConfig.json"));
    EXPECT_THAT(Log, ElementsAre());
}

// A file where the folder of a journal belongs would cost every line from then on.
TEST_F(DataFolderTest, AFileInPlaceOfAFolderOfJournalsIsSetAside) {
    ReplaceFile(Path / "analytics", "in the way");
    {
        DataFolder folder(Path);
        folder.Append("analytics/Cloud.jsonl", "1\n");
        folder.EndFrame();
        EXPECT_TRUE(folder.Sync());
        folder.Append("analytics/Cloud.jsonl", "2\n");
        folder.EndFrame();
        EXPECT_TRUE(folder.Sync());
    }
    EXPECT_EQ(OnDisk("analytics/Cloud.jsonl"), "1\n2\n");
    EXPECT_EQ(OnDisk("analytics.bad"), "in the way");
    EXPECT_THAT(Log, ElementsAre(HasSubstr("analytics is a file where a folder belongs, and was set aside as "
                                           "analytics.bad")));
}

// Read whole, a file far larger than any that the game writes would take the memory that the game needs, at every
// start: it is set aside unread, and so is a database as large, whose salvage reads it without holding it. A large
// record of the game's own still reads.
TEST_F(DataFolderTest, AFileFarPastAnyTheGameWritesIsSetAsideUnread) {
    // More than the memory left to the game.
    constexpr std::uintmax_t Huge = 768 << 20;
    const std::string history(8 << 20, 'h');
    const struct {
        const char* Name;
        const char* Logged;
    } cases[] = {
        {"RemoteConfig.json", "RemoteConfig.json is unreadable (it is far larger than any the game writes) and was "
                              "set aside as RemoteConfig.json.bad"},
        {"notifications.json", "notifications.json is unreadable (it is far larger"},
        {"billing.json", "billing.json is unreadable (it is far larger"},
        {"sign_in.json", "sign_in.json is unreadable (it is far larger"},
        {"player.db", "player.db is damaged (file is not a database) and was set aside as player.db.bad; nothing"},
    };
    for (const auto& [name, logged] : cases) {
        std::filesystem::remove_all(Path);
        {
            DataFolder folder(Path);
            folder.Save("SessionHistory.json", history);
            ASSERT_TRUE(folder.SaveBeforeQuit());
        }
        std::filesystem::remove(Path / name);
        ReplaceFile(Path / name, "");
        std::filesystem::resize_file(Path / name, Huge);
        Log.clear();
        try {
            const Corvantis::Tessary::MemoryCap cap(512 << 20);
            DataFolder folder(Path);
            if (std::string_view(name).ends_with(".json"))
                EXPECT_EQ(folder.Read(name), std::nullopt) << name;
            EXPECT_EQ(folder.Read("SessionHistory.json"), history) << name;
            EXPECT_TRUE(folder.SaveBeforeQuit()) << name;
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << name << " was read whole";
        }
        EXPECT_EQ(std::filesystem::file_size(Path / (std::string(name) + ".bad")), Huge) << name;
        EXPECT_THAT(Log, ElementsAre(HasSubstr(logged))) << name;
    }
}

// A journal is trimmed from its tail, however large it has grown: its newest lines are kept.
TEST_F(DataFolderTest, AJournalIsReadFromItsTail) {
    ReplaceFile(Path / "analytics/Cloud.jsonl", "");
    std::filesystem::resize_file(Path / "analytics/Cloud.jsonl", std::uintmax_t(2) << 30);
    AppendToFile(Path / "analytics/Cloud.jsonl", "\nnewest\n");
    const Corvantis::Tessary::MemoryCap cap(512 << 20);
    DataFolder folder(Path);
    folder.Append("analytics/Cloud.jsonl", "held\n");
    EXPECT_EQ(folder.ReadEnd("analytics/Cloud.jsonl", 13), "\nnewest\nheld\n");
    EXPECT_EQ(folder.ReadEnd("analytics/Cloud.jsonl", 5), "held\n");
    EXPECT_EQ(folder.ReadEnd("analytics/none.jsonl", 5), std::nullopt);
    EXPECT_THAT(Log, ElementsAre());
}

// A folder of copies at the top that the game may not write, as one made read-only by mistake, is set aside as one
// further in is, and its copies are fetched again.
TEST_F(DataFolderTest, AFolderOfCopiesAtTheTopThatCannotBeWrittenIsSetAside) {
    {
        DataFolder folder(Path);
        folder.MakeFolder("ColorBlastEvents/old");
        folder.Write("ColorBlastEvents/old/picture.png", "old");
    }
    chmod((Path / "ColorBlastEvents").c_str(), 0555);
    const auto start = [&] {
        StartAsSomebodyElse(Temp.Path(), [&] {
            DataFolder folder(Path);
            folder.MakeFolder("ColorBlastEvents/now");
            if (!folder.Cache("ColorBlastEvents/now/picture.png", "fetched again") || !folder.Sync())
                return 4;
            return folder.Read("ColorBlastEvents/now/picture.png") == "fetched again" ? 0 : 5;
        });
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(OnDisk("ColorBlastEvents.bad/old/picture.png"), "old");
}

// Where it cannot be set aside either, as a read-only disk of its own, the game says so once.
TEST_F(DataFolderTest, AFolderOfCopiesThatCanNeitherBeWrittenNorSetAsideIsToldOfOnce) {
    const std::filesystem::path events = Path / "ColorBlastEvents";
    std::filesystem::create_directories(events);
    ASSERT_EQ(mount("tmpfs", events.c_str(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k"), 0)
        << "no file system of its own can be made here: " << std::strerror(errno);
    const Helmsa::ScopeExit unmount([&] { umount2(events.c_str(), MNT_DETACH); });
    DataFolder folder(Path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_THROW(folder.MakeFolder("ColorBlastEvents/now"), std::system_error);
        EXPECT_TRUE(folder.Cache("ColorBlastEvents/now/picture.png", "fetched"));
        EXPECT_TRUE(folder.Sync());
    }
    EXPECT_THAT(Log, ElementsAre(HasSubstr("ColorBlastEvents is a folder of copies that the game may not open "
                                           "(Read-only file system), and could not be set aside")));
}

// The player is told that the device is out of space only where it is.
TEST_F(DataFolderTest, TellsARefusalForWantOfRoomFromOneWithRoom) {
    const std::filesystem::path disk = Temp.Path() / "disk";
    std::filesystem::create_directories(disk);
    ASSERT_TRUE(MountSmallDisk(disk)) << "no file system of its own can be made here: " << std::strerror(errno);
    const Helmsa::ScopeExit unmount([&] { umount2(disk.c_str(), MNT_DETACH); });
    DataFolder folder(disk / "data");
    // A file where a folder belongs refuses the write, with room to spare.
    ReplaceFile(disk / "data/analytics", "in the way");
    folder.Write("analytics/log.jsonl", "1");
    EXPECT_FALSE(folder.Sync());
    EXPECT_FALSE(folder.IsOutOfSpace());

    std::filesystem::remove(disk / "data/analytics");
    EXPECT_TRUE(folder.Sync());
    std::ofstream ballast(disk / "ballast", std::ios::binary);
    for (const std::string block(4096, 'x'); ballast.write(block.data(), block.size()) && ballast.flush();) {
    }
    folder.Write("state.json", std::string(8192, 'x'));
    EXPECT_FALSE(folder.Sync());
    EXPECT_TRUE(folder.IsOutOfSpace());
    ballast.close();
    std::filesystem::remove(disk / "ballast");
    EXPECT_TRUE(folder.Sync());
    EXPECT_THAT(Log, ElementsAre(HasSubstr("Not a directory"), HasSubstr("No space left")));
}

// A start on a disk with no room left at all, not even for the shared memory, reads everything and says that it
// cannot save until there is room; with room for a commit but not for the shared memory, a kill loses nothing.
TEST_F(DataFolderTest, AFolderOnADiskFilledToTheLastByteStartsAndSavesOnceThereIsRoom) {
    const std::filesystem::path disk = Temp.Path() / "disk";
    std::filesystem::create_directories(disk);
    ASSERT_TRUE(MountSmallDisk(disk)) << "no file system of its own can be made here: " << std::strerror(errno);
    const Helmsa::ScopeExit unmount([&] { umount2(disk.c_str(), MNT_DETACH); });
    const std::filesystem::path path = disk / "data";
    const auto levelAfter = [&](int level, bool dies) {
        DataFolder folder(path);
        const std::optional<std::int64_t> before = folder.Prefs().GetInt("level");
        folder.Prefs().Set("level", level);
        folder.Prefs().Flush();
        folder.EndFrame();
        if (dies)
            std::raise(SIGKILL);
        EXPECT_THROW(DataFolder{path}, DataFolderError) << "a second game is refused";
        return std::pair(before, folder.CanSave());
    };
    for (int key = 0; key < 100; ++key)
        DataFolder(path).Prefs().Set("key " + std::to_string(key), key);
    levelAfter(14, false);
    const int ballast = FillDisk(disk / "ballast");
    EXPECT_EQ(levelAfter(15, false), std::pair(std::optional<std::int64_t>(14), false));
    EXPECT_TRUE(DataFolder(path).IsOutOfSpace());
    EXPECT_THAT(Log, ElementsAre(HasSubstr("Could not write player.db: database or disk is full")));

    ASSERT_EQ(ftruncate(ballast, lseek(ballast, 0, SEEK_END) - (16 << 10)), 0);
    EXPECT_EXIT(levelAfter(15, true), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(levelAfter(16, false).first, 15) << "the log, which holds it, has taken the room left";
    close(ballast);
    std::filesystem::remove(disk / "ballast");
    EXPECT_EQ(levelAfter(17, false), std::pair(std::optional<std::int64_t>(15), true));
    EXPECT_EQ(DataFolder(path).Prefs().GetInt("level"), 17);
}

// A damaged store on a disk with no room for its salvage refuses the start, in the words of a full disk, and loses
// nothing of it: the first start with room finishes the salvage from the copy set aside.
TEST_F(DataFolderTest, ADamagedDatabaseOnAFullDiskRefusesTheStartAndLosesNothing) {
    const std::filesystem::path disk = Temp.Path() / "disk";
    std::filesystem::create_directories(disk);
    ASSERT_TRUE(MountSmallDisk(disk)) << "no file system of its own can be made here: " << std::strerror(errno);
    const Helmsa::ScopeExit unmount([&] { umount2(disk.c_str(), MNT_DETACH); });
    const std::filesystem::path path = disk / "data";
    for (const off_t room : {0, 16 << 10, 32 << 10}) {
        std::filesystem::remove_all(path);
        FillAndClose(path, 300, 45, 2905);
        ZeroPage(path / "player.db", 1);
        const std::size_t damaged = std::hash<std::string>()(*ReadWholeFile(path / "player.db"));
        const int ballast = FillDisk(disk / "ballast");
        ASSERT_EQ(ftruncate(ballast, lseek(ballast, 0, SEEK_END) - room), 0);
        for (int start = 1; start <= 2; ++start)
            EXPECT_THAT([&] { DataFolder{path}; },
                        testing::ThrowsMessage<DataFolderError>(HasSubstr("database or disk is full")))
                << room << " bytes free, start " << start;
        close(ballast);
        std::filesystem::remove(disk / "ballast");
        Log.clear();
        {
            DataFolder folder(path);
            EXPECT_EQ(folder.Prefs().GetInt("level"), 45) << room;
            EXPECT_EQ(folder.Prefs().GetInt("coins"), 2905) << room;
            EXPECT_EQ(folder.Prefs().Values().size(), 302u) << room;
        }
        EXPECT_THAT(Log, ElementsAre(HasSubstr("set aside as player.db.bad;"))) << room;
        EXPECT_EQ(CopiesOfTheStore(path), (std::map<std::string, std::size_t>{{"player.db.bad", damaged}})) << room;
    }
}

// Only what was committed can be promised at a quit: a record whose file the disk refused is committed with the
// values, and is written at the next start.
TEST_F(DataFolderTest, AQuitOwesNothingForARecordWhoseFileWasRefused) {
    {
        DataFolder folder(Path);
        ReplaceFile(Path / "events", "a file where a folder is needed");
        folder.Save("events/state.json", "1");
        folder.Prefs().Set("coins", 5);
        folder.Prefs().Flush();
        folder.EndFrame();
        EXPECT_TRUE(folder.SaveBeforeQuit());
        EXPECT_FALSE(folder.Sync()) << "the file itself is still to be written";
    }
    std::filesystem::remove(Path / "events");
    {
        DataFolder folder(Path);
        EXPECT_EQ(folder.Read("events/state.json"), "1");
        folder.EndFrame();
        EXPECT_TRUE(folder.Sync());
    }
    EXPECT_EQ(OnDisk("events/state.json"), "1");
}

TEST_F(DataFolderTest, TheFolderIsTakenFromTheEnvironmentOnlyWhereItIsAbsolute) {
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return std::pair<const char*, std::optional<std::string>>(name, value ? std::optional(value) : std::nullopt);
    };
    const auto before = {keep("HOME"), keep("XDG_DATA_HOME")};
    const struct {
        const char* Home;
        const char* DataHome;
        const char* Folder;
    } cases[] = {
        {"/home/ann", "/data", "/data/quenby-glade"},
        {"/home/ann", "relative", "/home/ann/.local/share/quenby-glade"},
        {"/home/ann", "", "/home/ann/.local/share/quenby-glade"},
        {nullptr, "/data", "/data/quenby-glade"},
        {nullptr, nullptr, nullptr},
        {"relative", "", nullptr},
    };
    for (const auto& [home, dataHome, expected] : cases) {
        for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_DATA_HOME", dataHome}})
            value ? setenv(name, value, 1) : unsetenv(name);
        if (expected)
            EXPECT_EQ(DataFolder::DefaultPath(), expected) << (home ? home : "no home");
        else
            EXPECT_THROW(DataFolder::DefaultPath(), DataFolderError) << (home ? home : "no home");
    }
    for (const auto& [name, value] : before)
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

TEST_F(DataFolderTest, RefusesASecondGameAndNamesThatLeaveIt) {
    DataFolder folder(Path);
    EXPECT_THROW(DataFolder{Path}, DataFolderError);
    EXPECT_THROW(DataFolder{Path / "player.db" / "below"}, DataFolderError);
    for (const char* name : {"", "/", "..", "../x", "a/../../x", "/../x", "a/.."})
        EXPECT_THROW(folder.Delete(name), std::invalid_argument) << name;
}

} // namespace

} // namespace Engine

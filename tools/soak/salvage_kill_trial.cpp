// A veteran's player.db is found damaged, at a start or by a commit, and the game is killed at one of the writes,
// renames, syncs and deletions that it makes to it from then on: the next start still finds all that the veteran had.
// The calls are counted where the game meets the C library, so that they are SQLite's as well as ours.
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "models/coins/coins.h"
#include "models/levels/levels.h"
#include "models/purchase/purchase.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>

namespace Corvantis::Tessary {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t VeteranSeed = 1;
constexpr int VeteranLevel = 45;
constexpr int VeteranCoins = 2140;

/// Shared with the child, which counts and dies there.
struct Counter {
    std::atomic<long> Calls{0};
    /// At that call the child is killed; never at 0.
    std::atomic<long> KillAt{0};
    /// The call that puts the salvage in the place of the damaged file.
    std::atomic<long> PlacedAt{0};
};

Counter* counted = nullptr;

bool IsOfTheStore(const char* path) {
    return path && std::strstr(path, "/player.db") != nullptr;
}

bool IsOfTheStore(int descriptor) {
    char path[4096];
    const ssize_t size = readlink(fmt::format("/proc/self/fd/{}", descriptor).c_str(), path, sizeof path - 1);
    if (size <= 0)
        return false;
    path[size] = '\0';
    return IsOfTheStore(path);
}

/// Before the call that it counts, so that a kill at the first leaves everything as it was.
void Count(bool isOfTheStore) {
    if (counted && isOfTheStore && ++counted->Calls == counted->KillAt.load())
        std::raise(SIGKILL);
}

template <class Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

struct Belongings {
    int Level = 0;
    int Coins = 0;
    bool NoAds = false;

    bool operator==(const Belongings&) const = default;
};

Belongings BelongingsOf(Driver& driver) {
    return {driver.Get<ILevelModel>().CurrentLevelNumber(), driver.Get<ICoinsModel>().Coins().Value(),
            driver.Get<IPurchaseModel>().NoAds().Value()};
}

std::string Describe(const Belongings& owned) {
    return fmt::format("level {}, {} coins, {}", owned.Level, owned.Coins, owned.NoAds ? "no ads" : "ads");
}

bool IsLoaded(Driver& driver) {
    return driver.Get<ILevelModel>().CurrentLevel().Value() != nullptr;
}

void Buy(Driver& driver, const char* product, const char* paywall) {
    const auto purchase = driver.Get<IPurchaseService>().Purchase(product, paywall);
    Require(driver.RunUntil([&] { return !purchase.IsPending(); }), "a purchase never ended");
    purchase.ThrowIfFailed();
    Require(purchase.TryGetResult()->Success, fmt::format("{} was not sold", product));
}

/// At level 45 with 2140 coins, having bought a coin pack and No Ads.
struct Veteran {
    Veteran() {
        Player player(Folder.Path(), VeteranSeed);
        Driver& buyer = player.LaunchAtLevel(VeteranLevel);
        buyer.Do("billing accept");
        buyer.Do("ready");
        Buy(buyer, "small_coin_pack", "buy_coins");
        Buy(buyer, "remove_ads", "no_ads");
        buyer.Do("ready");
        Driver& driver = player.Launch(60);
        driver.Do(fmt::format("set COINS_AMOUNT {}", VeteranCoins));
        driver.Boot();
        Require(driver.RunUntil([&] { return IsLoaded(driver); }), "the veteran's game did not start");
        Owned = BelongingsOf(driver);
        Require(Owned.Coins == VeteranCoins && Owned.NoAds, "the veteran is not one: " + Describe(Owned));
        player.Quit();
    }

    TempFolder Folder;
    Belongings Owned;
};

/// How the damage comes, and where it is found.
enum class Harm {
    /// At a start: the schema and the root of every tree are gone, and all the rows are still there.
    ZeroedFirstPage,
    /// By a commit: the table is hidden behind a view, where the game cannot write.
    HiddenTable,
    /// By a commit: the table is dropped, and only the game's memory still holds the rows.
    DroppedTable,
};

void ZeroTheFirstPage(const fs::path& file) {
    std::string contents = *Engine::ReadWholeFile(file);
    std::fill_n(contents.begin(), std::min<std::size_t>(contents.size(), 4096), '\0');
    Engine::ReplaceFile(file, contents);
}

/// Another program, while the game runs.
void ChangeTheSchema(const fs::path& file, Harm harm) {
    Engine::Database other(file);
    if (harm == Harm::HiddenTable) {
        other.Run("ALTER TABLE prefs RENAME TO hidden");
    } else {
        other.Run("DROP TABLE prefs");
    }
    other.Run("CREATE VIEW prefs AS SELECT 'stale' AS key, 1 AS value");
}

struct Calls {
    long Count = 0;
    long PlacedAt = 0;
};

/// Another store, set aside before the veteran's under the number below the last, so that the veteran's takes the last.
constexpr const char* CopyBelowTheLast = "player.db.bad.99999998";

const std::string& OlderStore() {
    static const std::string contents = [] {
        const TempFolder folder;
        {
            Engine::KeyValueStore older(folder.Path() / "player.db");
            older.Set("SALVAGE_TRIAL", 2);
            older.Commit();
        }
        return *Engine::ReadWholeFile(folder.Path() / "player.db");
    }();
    return contents;
}

/// Plays a copy of the veteran's folder whose player.db is damaged, and is killed at that call, or at none when it is
/// 0. Answers how many calls it made, and which of them put the salvage in place.
Calls PlayKilledAt(const Veteran& veteran, const fs::path& folder, Harm harm, bool nearTheLast, long killAt) {
    fs::copy(veteran.Folder.Path(), folder, fs::copy_options::recursive);
    if (nearTheLast)
        Engine::ReplaceFile(folder / CopyBelowTheLast, OlderStore());
    if (harm == Harm::ZeroedFirstPage)
        ZeroTheFirstPage(folder / "player.db");
    void* memory = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Require(memory != MAP_FAILED, "no shared memory");
    const Helmsa::ScopeExit unmap([memory] { munmap(memory, sizeof(Counter)); });
    auto* counter = new (memory) Counter;
    counter->KillAt = killAt;

    Player player(folder, VeteranSeed);
    const pid_t child = fork();
    if (child == 0) {
        Helmsa::Logger::Guard([&] {
            if (harm == Harm::ZeroedFirstPage)
                counted = counter;
            Driver& driver = player.Launch(3600);
            driver.Boot();
            driver.RunUntil([&] { return IsLoaded(driver); });
            if (harm != Harm::ZeroedFirstPage) {
                ChangeTheSchema(folder / "player.db", harm);
                counted = counter;
                driver.Get<Engine::KeyValueStore>().Set("SALVAGE_TRIAL", 1);
                driver.Get<Engine::KeyValueStore>().Flush();
                driver.Run(1);
            }
            player.Quit();
        });
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const bool isKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    Require(isKilled || (WIFEXITED(status) && WEXITSTATUS(status) == 0),
            fmt::format("the game ended otherwise than it was meant to, with status {}", status));
    return {counter->Calls.load(), counter->PlacedAt.load()};
}

} // namespace

void KillDuringASalvageTrial(std::uint64_t seed) {
    static const Veteran veteran;
    // The threads that write files make the count differ a little from one run to the next.
    static const std::map<Harm, Calls> counts = [] {
        std::map<Harm, Calls> counted;
        for (const Harm harm : Helmsa::EnumValues<Harm>()) {
            const TempFolder folder;
            counted[harm] = PlayKilledAt(veteran, folder.Path() / "data", harm, false, 0);
        }
        return counted;
    }();
    const std::size_t harms = Helmsa::EnumValues<Harm>().size();
    const auto harm = static_cast<Harm>(seed % harms);
    // Every other time the veteran's copy takes the last number that a copy set aside can have.
    const bool nearTheLast = seed / harms % 2 == 1;
    const Calls calls = counts.at(harm);
    const long killAt = static_cast<long>(seed / harms / 2 % static_cast<std::uint64_t>(calls.Count)) + 1;
    fmt::print("{}{}, killed at call {} of {}, the salvage put in place at {}\n", Helmsa::NameOf(harm),
               nearTheLast ? " beside a copy below the last number" : "", killAt, calls.Count, calls.PlacedAt);

    const TempFolder folder;
    PlayKilledAt(veteran, folder.Path() / "data", harm, nearTheLast, killAt);
    Player player(folder.Path() / "data", VeteranSeed);
    Driver& driver = player.Launch(7200);
    driver.Boot();
    // With the rows dropped, nothing but the game's memory holds them until the salvage takes the file's place; what
    // was bought for good still comes back from the billing record.
    if (harm == Harm::DroppedTable && killAt <= calls.PlacedAt) {
        driver.Do("ready");
        Require(driver.Get<IPurchaseModel>().NoAds().Value(), "No Ads was lost with the rows");
    } else {
        Require(driver.RunUntil([&] { return IsLoaded(driver); }), "the game did not start again");
        const Belongings kept = BelongingsOf(driver);
        Require(kept == veteran.Owned,
                fmt::format("the veteran had {} and has {}", Describe(veteran.Owned), Describe(kept)));
    }
    Require(!fs::exists(folder.Path() / "data/player.db.salvage"), "the salvage was left unfinished");
    Require(!nearTheLast || Engine::ReadWholeFile(folder.Path() / "data" / CopyBelowTheLast) == OlderStore(),
            "the copy below the last number was changed");
    player.RequireCleanLog([](const LogEntry& entry) { return entry.Text.starts_with("player.db is damaged"); });
}

} // namespace Corvantis::Tessary

// The game's calls to the C library that change files land here first.
using Corvantis::Tessary::Count;
using Corvantis::Tessary::IsOfTheStore;
using Corvantis::Tessary::Next;

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t size) {
    Count(Corvantis::Tessary::counted && IsOfTheStore(descriptor));
    static auto* next = Next<ssize_t(int, const void*, size_t)>("write");
    return next(descriptor, bytes, size);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset) {
    Count(Corvantis::Tessary::counted && IsOfTheStore(descriptor));
    static auto* next = Next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    return next(descriptor, bytes, size, offset);
}

int ftruncate64(int descriptor, off64_t size) noexcept {
    Count(Corvantis::Tessary::counted && IsOfTheStore(descriptor));
    static auto* next = Next<int(int, off64_t)>("ftruncate64");
    return next(descriptor, size);
}

int fsync(int descriptor) {
    Count(Corvantis::Tessary::counted && IsOfTheStore(descriptor));
    static auto* next = Next<int(int)>("fsync");
    return next(descriptor);
}

int fdatasync(int descriptor) {
    Count(Corvantis::Tessary::counted && IsOfTheStore(descriptor));
    static auto* next = Next<int(int)>("fdatasync");
    return next(descriptor);
}

int rename(const char* from, const char* to) noexcept {
    Count(IsOfTheStore(from) || IsOfTheStore(to));
    if (Corvantis::Tessary::counted && std::string_view(from).ends_with("/player.db.salvage"))
        Corvantis::Tessary::counted->PlacedAt = Corvantis::Tessary::counted->Calls.load();
    static auto* next = Next<int(const char*, const char*)>("rename");
    return next(from, to);
}

int remove(const char* path) noexcept {
    Count(IsOfTheStore(path));
    static auto* next = Next<int(const char*)>("remove");
    return next(path);
}

int unlink(const char* path) noexcept {
    Count(IsOfTheStore(path));
    static auto* next = Next<int(const char*)>("unlink");
    return next(path);
}

} // extern "C"

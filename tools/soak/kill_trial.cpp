// A child process plays until it is killed for real, and notes in shared memory what each frame showed.
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/levels/levels.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

namespace Corvantis::Tessary {
namespace {

constexpr int FirstKillableFrame = 300;
constexpr int LastKillableFrame = 20'000;

struct Belongings {
    int Level = 0;
    int Coins = 0;
    int Boosts = 0;
};

bool IsLoaded(Driver& driver) {
    return driver.Get<ILevelModel>().CurrentLevel().Value() != nullptr;
}

Belongings BelongingsOf(Driver& driver) {
    Belongings owned{driver.Get<ILevelModel>().CurrentLevelNumber(), driver.Get<ICoinsModel>().Coins().Value()};
    for (const BoostType type : Helmsa::EnumValues<BoostType>())
        owned.Boosts += driver.Get<IBoostsModel>().BoostsCount(type).Value();
    return owned;
}

/// The analytics tell of a purchase only once it has been granted, and a kill can take back no grant that they told of.
void RequireNoPurchaseUntold(Driver& driver) {
    std::int64_t granted = 0;
    for (const auto& [key, value] : driver.Get<Engine::DataFolder>().Prefs().Values())
        if (const auto* count = std::get_if<std::int64_t>(&value); count && key.starts_with("BOUGHT_PURCHASE_"))
            granted += *count;
    int told = 0;
    std::istringstream lines(driver.Get<Engine::DataFolder>().Read("analytics/Cloud.jsonl").value_or(""));
    for (std::string line; std::getline(lines, line);)
        told += line.find(R"("name":"purchase_coins")") != std::string::npos ||
                line.find(R"("name":"purchase_pack")") != std::string::npos;
    Require(told <= granted, fmt::format("the analytics tell of {} purchases and {} were granted", told, granted));
}

[[noreturn]] void PlayUntilKilled(Player& player, std::uint64_t seed, Belongings& shown) {
    Driver& driver = player.LaunchAtLevel(static_cast<int>(seed * 7 % 50));
    driver.Do("ads reward");
    driver.Do("billing accept");
    driver.Do("ready");
    Engine::Scheduler& frames = driver.GetWorld().GetScheduler();
    const auto lastFrame = frames.FrameCount() + driver.Dice().Range(FirstKillableFrame, LastKillableFrame);
    frames.FrameEnded.Add({}, [&] { shown = BelongingsOf(driver); });
    frames.Settle.Add({}, [&] {
        if (frames.FrameCount() == lastFrame)
            std::raise(SIGKILL);
    });
    Helmsa::Logger::Guard([&] { driver.Do("monkey 100000"); });
    std::_Exit(1);
}

} // namespace

void KillTrial(std::uint64_t seed) {
    // Every other kill falls in the salvage of a damaged file.
    if (seed % 2 == 1)
        return KillDuringASalvageTrial(seed / 2);
    void* memory = mmap(nullptr, sizeof(Belongings), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Require(memory != MAP_FAILED, "no shared memory");
    const Helmsa::ScopeExit unmap([memory] { munmap(memory, sizeof(Belongings)); });
    Belongings& shown = *new (memory) Belongings;

    const TempFolder folder;
    Player player(folder.Path(), seed);
    const pid_t child = fork();
    if (child == 0) {
        Helmsa::Logger::Guard([&] { PlayUntilKilled(player, seed, shown); });
        std::_Exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Require(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the game ended before it was killed");

    // Later than the child's clock can have come.
    Driver& driver = player.Launch(120 * 24 * 3600.0);
    driver.Boot();
    Require(driver.RunUntil([&] { return IsLoaded(driver); }), "the game did not start again");
    const Belongings kept = BelongingsOf(driver);
    Require(kept.Level == shown.Level && kept.Coins >= shown.Coins && kept.Boosts >= shown.Boosts,
            fmt::format("level, coins and boosts were {}, {}, {} and are {}, {}, {}", shown.Level, shown.Coins,
                        shown.Boosts, kept.Level, kept.Coins, kept.Boosts));
    RequireNoPurchaseUntold(driver);
    driver.Do("ready");
    player.RequireCleanLog();
}

} // namespace Corvantis::Tessary

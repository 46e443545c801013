// A child process plays until it is killed for real, and notes in shared memory what each frame showed.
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
    driver.Do("ready");
    player.RequireCleanLog();
}

} // namespace Corvantis::Tessary

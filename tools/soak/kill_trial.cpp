// A child process plays until it is killed for real, and notes in shared memory what each frame showed.
#include "engine/storage/data_folder.h"
#include "engine/storage/database.h"
#include "engine/storage/key_value_store.h"
#include "models/auth/auth.h"
#include "models/boosts/boosts.h"
#include "models/coins/coins.h"
#include "models/levels/levels.h"
#include "platform/billing/billing.h"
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

/// None is shown until the first level has loaded.
struct Belongings {
    int Level = -1;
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

/// A purchase's mark lasts only until the billing service has been told that it was granted.
void RequireNoMarkOfAFinishedPurchase(Driver& driver) {
    constexpr std::string_view Prefix = "GRANTED_PURCHASE_";
    const std::vector<BillingPurchase> unfinished = driver.Get<Billing>().UnfinishedPurchases();
    for (const auto& [key, value] : driver.Get<Engine::DataFolder>().Prefs().Values())
        Require(!key.starts_with(Prefix) || std::ranges::find(unfinished, key.substr(Prefix.size()),
                                                              &BillingPurchase::Token) != unfinished.end(),
                key + " outlives its purchase's finish");
}

/// Some kills come in the first frames of the first start, while the game signs in.
bool IsEarly(std::uint64_t seed) {
    return seed % 4 == 0;
}

/// However early the kill, the player is one user of the backend.
void RequireOneUser(const std::filesystem::path& folder) {
    Engine::Database backend(folder / "backend.db");
    Engine::Statement users = backend.Query("SELECT count(*) FROM users");
    Require(users.Step() && users.Int64(0) <= 1, fmt::format("the backend has {} users", users.Int64(0)));
}

[[noreturn]] void PlayUntilKilled(Player& player, std::uint64_t seed, Belongings& shown) {
    Driver& driver = player.LaunchAtLevel(static_cast<int>(seed * 7 % 50));
    Engine::Scheduler& frames = driver.GetWorld().GetScheduler();
    const bool isEarly = IsEarly(seed);
    std::int64_t lastFrame = isEarly ? frames.FrameCount() + driver.Dice().Range(1, FirstKillableFrame) : -1;
    frames.FrameEnded.Add({}, [&] {
        if (IsLoaded(driver))
            shown = BelongingsOf(driver);
    });
    frames.Settle.Add({}, [&] {
        if (frames.FrameCount() == lastFrame)
            std::raise(SIGKILL);
    });
    // Half of those come as the backend's answer arrives, before the game can have written it down.
    if (isEarly && seed % 8 == 0)
        driver.Get<IAuthModel>().UserId().Bind({}, [](const std::optional<std::string>& user) {
            if (user)
                std::raise(SIGKILL);
        });
    driver.Do("ads reward");
    driver.Do("billing accept");
    driver.Do("ready");
    if (!isEarly)
        lastFrame = frames.FrameCount() + driver.Dice().Range(FirstKillableFrame, LastKillableFrame);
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
    // An early kill may have come before the terms were accepted, and they hold the level back.
    if (IsEarly(seed))
        driver.Do("ready");
    Require(driver.RunUntil([&] { return IsLoaded(driver); }), "the game did not start again");
    const Belongings kept = BelongingsOf(driver);
    Require(shown.Level < 0 || (kept.Level == shown.Level && kept.Coins >= shown.Coins && kept.Boosts >= shown.Boosts),
            fmt::format("level, coins and boosts were {}, {}, {} and are {}, {}, {}", shown.Level, shown.Coins,
                        shown.Boosts, kept.Level, kept.Coins, kept.Boosts));
    RequireNoPurchaseUntold(driver);
    driver.Do("ready");
    RequireNoMarkOfAFinishedPurchase(driver);
    RequireOneUser(folder.Path());
    player.RequireCleanLog();
}

} // namespace Corvantis::Tessary

// Trials in which nothing is broken but the player's manners, and the world around the game.
#include "models/daily_bonus/daily_bonus.h"
#include "models/levels/levels.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;
constexpr int LevelWithEverything = 45;

void SetTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

void SurviveAFullDisk(Player& player) {
    player.Game().Do("disk full");
    player.WinALevel();
    player.Game().Do("disk ok");
    player.Game().Run(10);
    const int level = player.Game().Do("state")["level"];
    player.Launch().Boot();
    player.Game().Do("ready");
    Require(player.Game().Do("state")["level"] == level, "a level won on a full disk was lost");
}

/// The daily gift is the reward that a clock could farm. One date pays once, however the player gets back to it.
void SurviveAWildClock(Player& player, double jump, const char* zone) {
    for (const double secondsLater : {jump, -jump, 0.0}) {
        SetTimeZone(zone);
        player.Launch(secondsLater).Boot();
        player.WinALevel();
        auto& gift = player.Game().Get<IDailyBonusModel>();
        if (gift.CanCollectNext().Value())
            player.Game().Get<IDailyBonusService>().CollectBonus(1);
        player.Game().Run(1);
        Require(!gift.CanCollectNext().Value(), "the daily gift can be claimed again at once");
        player.RequireCleanLog();
    }
}

/// The monkey takes the network away under the game's requests. Where the rules answer that with an error, the error is
/// the monkey's doing, as a full disk's failed writes are: a billing request ends in "No connection", and a start of
/// the ad mediation that finds no network fails it.
bool IsOwedToALostConnection(const LogEntry& entry) {
    return entry.Text.ends_with(": No connection") || entry.Text == "The ad mediation's initialization failed.";
}

} // namespace

void MonkeyTrial(std::uint64_t seed) {
    constexpr int Levels[] = {0, 45, 3, 26, 60, 12, 38, 1999, 19, 33};
    constexpr const char* Ads[] = {"ads ask", "ads reward", "ads dismiss", "ads none"};
    constexpr const char* Billing[] = {"billing ask", "billing accept", "billing fail"};
    const TempFolder folder;
    Player player(folder.Path(), seed);
    player.LaunchAtLevel(Levels[seed % std::size(Levels)]);
    for (int run = 0; run < 2; ++run) {
        player.Game().Do(player.Game().Dice().Pick(Ads));
        player.Game().Do(player.Game().Dice().Pick(Billing));
        player.Game().Do("monkey 500");
        player.RequireCleanLog(IsOwedToALostConnection);
        player.Launch(Hour).Boot();
    }
}

void WeatherTrial(std::uint64_t seed) {
    const Helmsa::ScopeExit restoreZone([] { SetTimeZone("UTC"); });
    SetTimeZone("UTC");
    const TempFolder folder;
    Player player(folder.Path(), seed);
    player.LaunchAtLevel(LevelWithEverything);
    player.WinALevel();

    using namespace std::chrono;
    const auto untilClocksChange = sys_days{2027y / March / 28} + 59min - player.Game().GetClock().UtcNow();
    switch (seed % 5) {
    case 0: return SurviveAFullDisk(player);
    case 1: return SurviveAWildClock(player, 365 * Day, "UTC");
    case 2: return SurviveAWildClock(player, -365 * Day, "UTC");
    case 3: return SurviveAWildClock(player, Hour, seed % 2 ? "Pacific/Kiritimati" : "Pacific/Pago_Pago");
    default: return SurviveAWildClock(player, duration<double>(untilClocksChange).count(), "Europe/London");
    }
}

void CareerTrial(std::uint64_t seed) {
    constexpr int LevelsToPlay = 100;
    constexpr int LevelsInASitting = 4;
    constexpr int LosesOneIn = 7;
    const TempFolder folder;
    Player player(folder.Path(), seed);
    player.JoinContests();
    player.Launch().Boot();
    for (int attempt = 1; player.Game().Get<ILevelModel>().CurrentLevelNumber() < LevelsToPlay; ++attempt) {
        Require(attempt < 2 * LevelsToPlay, "the player is getting nowhere");
        player.PlayLevel(attempt % LosesOneIn == 0 ? "idle" : "win");
        player.RequireCleanLog();
        if (attempt % LevelsInASitting == 0)
            player.Launch(player.Game().Dice().Range(2, 30) * Hour).Boot();
    }
    fmt::print("met {}\n", Json(player.Seen()).dump());
}

} // namespace Corvantis::Tessary

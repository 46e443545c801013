// Trials in which nothing is broken but the player's manners, and the world around the game.
#include "models/daily_bonus/daily_bonus.h"
#include "models/levels/levels.h"
#include "soak/closing_window_watch.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <span>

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

/// The monkey also goes away in the middle of a level, and a challenge's week may end meanwhile: the rules log the
/// items that the won level then brings to it as an error. It may also open Color Blast before it has won a hammer,
/// and the first visit's lesson logs as an error that it has nothing to point at.
bool IsOwedToTheMonkey(const LogEntry& entry) {
    return IsOwedToALostConnection(entry) || entry.Text == "Can not count items while feature is not active" ||
           entry.Text == "There is not hammer rect to show tutorial";
}

/// What the first hundred levels bring every player: what arrives by level, what the player does of their own accord,
/// and the live events that run without a break. Left out are the pieces that views build within themselves, but for
/// the leaderboards page that the player looks at, and what hangs on the calendar: the two looks of the endless sale
/// take turns, and a quick career may see only one.
constexpr std::string_view ScreensOfACareer[] = {
    "AvatarSelectorPopup",
    "BuyResources",
    "CoinsChallengeInfo",
    "ColorBlastHowItWorksPopup",
    "ColorBlastInfoPopup",
    "ColorBlastNotEnoughPopup",
    "ColorBlastWindow",
    "CommunityGroupPopup",
    "CongratulationsView",
    "DailyBonusPopup",
    "GameBackgroundsPopup",
    "GameField",
    "GameOverlay",
    "GemChallengeInfo",
    "ItemsPreviewView",
    "LeaderboardsScreen",
    "LevelChestInfo",
    "LoadingScreen",
    "LoseOffer",
    "MainScreen",
    "MissOutPopup",
    "NoAdsOffer",
    "OpenChestPopup",
    "OutOfLivesPopup",
    "PausePopup",
    "PlaneRushMissOutPopup",
    "PlayStartPopup",
    "PortalLevelWindow",
    "PortalNotEnoughPopup",
    "ProfilePopup",
    "QuitPopup",
    "RaceHowItWorksPopup",
    "RaceInfoPopup",
    "RaceMissOutPopup",
    "RaceStatusPopup",
    "RaceWindow",
    "RateUs",
    "RushHowItWorksPopup",
    "RushInfoPopup",
    "RushStreakView",
    "RushWindow",
    "Settings",
    "SpecialOffer",
    "StarChestInfo",
    "Store",
    "TermsAndPrivacy",
    "TryAgainPopup",
    "WeeklyInfo",
    "WeeklyProgress",
    "WinPopup",
    "WinRushInfo",
    "WinXEventHowItWorksPopup",
    "WinXEventInfoPopup",
    "WinXEventWindow",
};

/// Every tutorial that the game begins, but the endless sale's on a first paid offer, which takes a purchase.
constexpr std::string_view TutorialsOfACareer[] = {
    "CoinsChallengeMetaFirstLookTutorial",
    "CoinsChallengeTutorial",
    "ColorBlastFirstVisit",
    "DailyRewardFirstLookTutorial",
    "DiscoBallActivate",
    "DiscoBallMergeIncrease",
    "EndlessSaleFirstVisit",
    "FanTutorial",
    "FirstGameTutorial",
    "FirstLookPortal",
    "FreezeTutorial",
    "GemChallengeMetaFirstLookTutorial",
    "GemChallengeTutorial",
    "IngameBoostLightningTutorial",
    "IngameBoostTimeTutorial",
    "MagnetTutorial",
    "PortalItemCountCanOpen",
    "PortalItemTutorial",
    "PortalItemTutorial4",
    "PortalItemTutorial6",
    "PortalLevelTutrial",
    "PregameBoostLightningTutorial",
    "PregameBoostTimeTutorial",
    "UndoTutorial",
    "WeeklyChallengeMetaTutorial",
    "WeeklyChallengeTutorial",
};

void RequireMet(std::string_view what, std::span<const std::string_view> due, const std::set<std::string>& met) {
    std::vector<std::string_view> missed;
    std::ranges::copy_if(due, std::back_inserter(missed),
                         [&](std::string_view name) { return !met.contains(std::string(name)); });
    Require(missed.empty(), fmt::format("never met the {} {}", what, fmt::join(missed, ", ")));
}

/// What a player does on the main screen between levels, besides reading what the lobby explains.
constexpr bool (Player::* Pastimes[])() = {&Player::ChangeSettings, &Player::LookAtLeaderboards,
                                           &Player::ChooseAnAvatar};

/// The first that the player has not done yet and can do now, or else now and then one at random.
void DoAPastime(Player& player, std::set<std::size_t>& done, int againOneIn) {
    for (std::size_t index = 0; index < std::size(Pastimes); ++index)
        if (!done.contains(index) && (player.*Pastimes[index])()) {
            done.insert(index);
            return;
        }
    if (const int index = player.Game().Dice().Range(0, againOneIn * static_cast<int>(std::size(Pastimes)));
        index < std::ssize(Pastimes))
        (player.*Pastimes[index])();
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
        player.RequireCleanLog(IsOwedToTheMonkey);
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
    /// The first levels are lessons, which a pause would only interrupt.
    constexpr int PausesFromLevel = 8;
    constexpr int PausesOneIn = 6;
    constexpr int PastimesAgainOneIn = 8;
    /// From when the fan and the freeze have been taught.
    constexpr int ReachesForBoostsFromLevel = 12;
    constexpr int ReachesForABoostOneIn = 3;
    /// A player who has hoarded hammers since the portal's lessons spends them all at once, when the chests that the
    /// arch gives can no longer spare the player a lack of lives.
    constexpr int RepairsFromAttempt = 3 * PausesFromLevel + 1;
    constexpr int RepairsAtOnce = 60;
    const TempFolder folder;
    Player player(folder.Path(), seed);
    player.JoinContests();
    // Weeks go by, and a challenge's window may close in the middle of a level.
    std::optional<ClosingWindowWatch> closingWindows;
    const auto launch = [&](double secondsLater) {
        closingWindows.reset();
        player.Launch(secondsLater).Boot();
        closingWindows.emplace(player.Game());
    };
    const auto isOwedToTheCalendar = [&](const LogEntry& entry) {
        return entry.Text == "Can not count items while feature is not active" &&
               closingWindows->HasClosedUnderALevel();
    };
    launch(0);
    const int givesUpAtAttempt = player.Game().Dice().Range(PausesFromLevel, 3 * PausesFromLevel);
    const int losesAllLivesAtAttempt = player.Game().Dice().Range(PausesFromLevel, 3 * PausesFromLevel);
    bool hasLostAllLives = false;
    bool hasSpentTheHammers = false;
    std::set<std::size_t> pastimesDone;
    for (int attempt = 1; player.Game().Get<ILevelModel>().CurrentLevelNumber() < LevelsToPlay; ++attempt) {
        Require(attempt < 2 * LevelsToPlay, "the player is getting nowhere");
        Engine::Random& dice = player.Game().Dice();
        Pause pause = Pause::None;
        if (attempt >= givesUpAtAttempt && !player.HasGivenUpALevel())
            pause = Pause::QuitAndRestart;
        else if (player.Game().Get<ILevelModel>().CurrentLevelNumber() >= PausesFromLevel &&
                 dice.Range(0, PausesOneIn) == 0)
            pause = Pause::Resume;
        if (attempt >= losesAllLivesAtAttempt && !hasLostAllLives)
            hasLostAllLives = player.LoseAllLives();
        // Until one has run out and been offered, every level spends one: what the chests pay must not keep the
        // offer from ever being met.
        const bool reachesForABoost =
            player.Game().Get<ILevelModel>().CurrentLevelNumber() >= ReachesForBoostsFromLevel &&
            (dice.Range(0, ReachesForABoostOneIn) == 0 || !player.HasBeenOfferedABoost());
        player.PlayLevel(attempt % LosesOneIn == 0 ? "idle" : "win", pause, reachesForABoost);
        DoAPastime(player, pastimesDone, PastimesAgainOneIn);
        player.ReadContestRules();
        player.ReadProgressInfo();
        player.TryAnEmptyHammer();
        if (attempt >= RepairsFromAttempt && hasLostAllLives && !hasSpentTheHammers)
            for (int repair = 0; repair < RepairsAtOnce && !hasSpentTheHammers; ++repair)
                hasSpentTheHammers = player.RepairAtTheArch();
        player.RequireCleanLog(isOwedToTheCalendar);
        closingWindows->Forget();
        if (attempt % LevelsInASitting == 0)
            launch(player.Game().Dice().Range(2, 30) * Hour);
    }
    fmt::print("met {}\ntutorials {}\n", Json(player.Seen()).dump(), Json(player.Tutorials()).dump());
    RequireMet("screens", ScreensOfACareer, player.Seen());
    RequireMet("tutorials", TutorialsOfACareer, player.Tutorials());
}

} // namespace Corvantis::Tessary

// The player switches the device's date back and forth between starts, and now and then lets real hours pass.
#include "core/analytics/analytics_event.h"
#include "core/config/lives_config.h"
#include "core/time/time_manager.h"
#include "engine/scene/random.h"
#include "models/daily_bonus/daily_bonus.h"
#include "models/levels/levels.h"
#include "models/lives/lives.h"
#include "models/race/race_service.h"
#include "models/rewards/rewards.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "soak/trial.h"
#include "support/temp_folder.h"

#include <fmt/format.h>

namespace Corvantis::Tessary {
namespace {

constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;
constexpr double Day = 24 * Hour;
constexpr int LevelWithEverything = 45;
constexpr int Starts = 24;
constexpr double InfiniteLives = 2 * Hour;
constexpr double DoubledItems = Hour;
/// Where the device's date may stand from the real one, besides a day ahead of it: a date ahead is as good as a day
/// that has passed, so the gifts may count one more.
constexpr double Offsets[] = {0, -Day, -365 * Day};
/// What a window may show beyond what was left of it at the last quit: it keeps that once a minute.
constexpr double Slack = Minute + 5;

/// What a timed window showed, in seconds, with the device's time of that moment; none when it was closed.
struct Seen {
    std::optional<double> Left;
    Ticks At = 0;
};

double SecondsLeft(Driver& game, const std::optional<Ticks>& end) {
    return TicksToSeconds(end.value() - game.Get<ITimeManager>().CurrentTimestampUtc().Value());
}

/// Neither adds to what was left when the game was last seen, nor lets less of it pass than the device's clock did.
void RequireNoMore(std::string_view what, const Seen& before, const Seen& now) {
    if (!now.Left)
        return;
    Require(before.Left.has_value(), fmt::format("the {} opened again by itself", what));
    const double passed = std::max(0.0, TicksToSeconds(now.At - before.At));
    Require(*now.Left <= std::max(0.0, *before.Left - passed) + Slack,
            fmt::format("the {} shows {:.0f} s where {:.0f} s were left and {:.0f} s have passed", what, *now.Left,
                        *before.Left, passed));
}

struct Windows {
    Seen Lives;
    Seen Doubled;
    Seen Race;
};

Windows Look(Driver& game) {
    const Ticks now = game.Get<ITimeManager>().CurrentTimestampUtc().Value();
    const Ticks device = game.Get<ITimeManager>().DeviceNowLocal().Timestamp;
    const auto left = [&](const std::optional<Ticks>& end) {
        return end ? std::optional(SecondsLeft(game, end)) : std::nullopt;
    };
    const std::optional<Ticks> race = game.Get<IRaceService>().TimeLeft().Value();
    return {
        .Lives = {left(game.Get<ILivesModel>().InfinityLivesModeTimestampUtc().Value()), now},
        .Doubled = {left(game.Get<IWeeklyChallengeModel>().DoubledItemsEndTimestampUtc().Value()), now},
        .Race = {race ? std::optional(TicksToSeconds(*race)) : std::nullopt, device},
    };
}

/// Nothing waits longer than its period: the next gift, the next life, a race.
void RequireNothingStalled(Driver& game) {
    const auto& gift = game.Get<IDailyBonusModel>();
    if (const std::optional<Ticks> next = gift.NextBonusTimestampUtc().Value(); next && !gift.CanCollectNext().Value())
        Require(SecondsLeft(game, next) <= Day + Slack, "the next daily gift is due later than a day from now");
    if (const std::optional<Ticks> due = game.Get<ILivesModel>().RestoreLiveTimestampUtc().Value())
        Require(SecondsLeft(game, due) <= game.Get<ILivesConfigModel>()->RestoreDuration + Slack,
                "the next life is due later than a period from now");
    const IRaceService& race = game.Get<IRaceService>();
    if (const std::optional<Ticks> left = race.TimeLeft().Value())
        Require(TicksToSeconds(*left) <= race.DurationInHours() * Hour + Slack,
                "the race has more time left than it lasts");
}

} // namespace

void ClockTrial(std::uint64_t seed) {
    const TempFolder folder;
    Player player(folder.Path(), seed);
    Engine::Random dice(seed);
    double realSeconds = 0;
    double offset = 0;
    std::size_t gifts = 0;
    Windows seen;
    player.LaunchAtLevel(LevelWithEverything);
    // The first start asks for the player's consent before it loads anything.
    player.Game().Do("ready");
    for (int start = 0; start < Starts; ++start) {
        Driver& game = player.Game();
        const Engine::Clock::TimePoint launched = game.GetClock().UtcNow();
        // Before any tap, which may claim a reward that extends a window.
        Require(game.RunUntil([&] { return game.Get<ILevelModel>().CurrentLevel().Value() != nullptr; }),
                "the game did not load");
        game.Run(1);
        const Windows now = Look(game);
        RequireNoMore("infinite lives", seen.Lives, now.Lives);
        RequireNoMore("doubled weekly items", seen.Doubled, now.Doubled);
        RequireNoMore("race", seen.Race, now.Race);
        RequireNothingStalled(game);
        game.Do("ready");

        // Whatever has closed is bought or started again, and some of it is used up in this run.
        if (!game.Get<ILivesModel>().InfinityLivesMode().Value())
            game.Get<IRewardsService>().CollectReward({RewardIds::InfinityLives, InfiniteLives});
        if (!game.Get<IWeeklyChallengeModel>().DoubledItemsEndTimestampUtc().Value())
            game.Get<IRewardsService>().CollectReward({RewardIds::DoubleWeeklyItems, DoubledItems});
        IRaceService& race = game.Get<IRaceService>();
        if (race.State().Value() == RaceState::Finished)
            race.CompleteRace();
        if (race.State().Value() == RaceState::Available) {
            race.StartNewRace();
            race.EnemyFound();
        }
        game.Away(dice.Range(1, 30) * Minute);
        game.Run(1);
        player.RequireCleanLog();
        seen = Look(game);
        realSeconds += std::chrono::duration<double>(game.GetClock().UtcNow() - launched).count();
        gifts += std::ranges::count(game.TakeEvents(), "daily_bonus_collected", &AnalyticsEvent::Name);
        // The first gift, the one of the date ahead, and one for each midnight that really passes.
        Require(gifts <= std::floor(realSeconds / Day) + 3,
                fmt::format("{} daily gifts in {:.1f} real hours", gifts, realSeconds / Hour));

        // Mostly back, where the windows are still open; and ahead only now and then, which closes them.
        const bool switches = dice.Range(0, 4) != 0;
        const double wait = switches ? Minute : dice.Range(1, 8) * Hour;
        const double next = !switches ? offset : dice.Range(0, 6) == 0 ? Day : dice.Pick(Offsets);
        realSeconds += wait;
        const double later = wait + next - offset;
        offset = next;
        player.Launch(later).Boot();
    }
    fmt::print("{} daily gifts in {:.1f} real hours\n", gifts, realSeconds / Hour);
}

} // namespace Corvantis::Tessary

// The bot plays one level in every twenty. Each row is a stretch of the game, so the curve can be read down the table.
#include "drive/level/level_bot.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

constexpr int Stride = 20;
constexpr int LevelsInRhythm = 10;
constexpr int LevelsInRow = 200;
constexpr int LastRow = 1800;

struct Play {
    PlayOutcome Outcome;
    double Items = 0;
    double SecondsGiven = 0;
    double SecondsLeft = 0;
};

double TimeLeft(Driver& driver) {
    const Json time = driver.Do("state")["timeLeft"];
    return time.is_null() ? 0 : time.get<double>();
}

Play PlayOnce(int level) {
    const TempFolder folder;
    Driver driver({.DataFolder = folder.Path(), .Seed = static_cast<std::uint64_t>(level)});
    driver.Do(fmt::format("set LEVEL_KEY {}", level));
    driver.Do(fmt::format("set LEVEL_SUM_KEY {}", level));
    driver.Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 9999}})");
    driver.Boot();
    driver.Do("ready");

    Play play{.Items = static_cast<double>(driver.Do("items")["items"].size()), .SecondsGiven = TimeLeft(driver)};
    play.Outcome = PlayLevel(driver, PlayAim::Win);
    play.SecondsLeft = TimeLeft(driver);
    return play;
}

void LevelsFrom(benchmark::State& state) {
    const auto average = [&](const char* column, double value) {
        state.counters.try_emplace(column, 0, benchmark::Counter::kAvgIterations).first->second += value;
    };
    int played = 0;
    for (auto _ : state) {
        // An even stride alone would always meet the same beat of the rhythm.
        const Play play = PlayOnce(static_cast<int>(state.range()) + played * Stride + played % LevelsInRhythm);
        ++played;
        average("won%", play.Outcome.IsWon ? 100 : 0);
        average("items", play.Items);
        average("taps", play.Outcome.Taps);
        average("seconds", play.SecondsGiven);
        average("secondsLeft", play.SecondsLeft);
    }
}

BENCHMARK(LevelsFrom)
    ->DenseRange(0, LastRow, LevelsInRow)
    ->Iterations(LevelsInRow / Stride)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Corvantis::Tessary

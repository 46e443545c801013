// What a frame costs, on the screens where players spend their time.
#include "bench/allocations.h"
#include "drive/driver.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_queue.h"
#include "engine/ui/layout/layout.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace Corvantis::Tessary {
namespace {

// Times three things: booting the game, stepping it while nobody touches it, and stepping it with
// real rendering. A `Stage` brings a game to the wanted place and lets it settle before the timed
// loop begins, so neither preparation nor settling is timed. `IdleFrame` only fills a draw list,
// while `RenderedFrame` goes through the renderer. Both attach their findings to the state as
// counters next to the times.
enum class Place { MainScreen, Level };

constexpr int IdleFrames = 600;
constexpr double SecondsToSettle = 5;

/// A player at a late level, past the tutorials that would show on it.
class Stage {
public:
    // The order matters: `start` is refused until the game has booted.
    explicit Stage(Place place) {
        for (const char* line :
             {"set GDPR_ACCEPTED 1", "set LEVEL_KEY 200", "set LEVEL_SUM_KEY 200", "set DiscoBallActivate 1",
              "set DiscoBallMergeIncrease 1", "set GemChallengeTutorial 1", "boot", "ready"})
            Player.Do(line);
        if (place == Place::Level)
            Player.Do("start");
        Player.Run(SecondsToSettle);
    }

    // Declared before `Player`, whose initialiser reads its path. Members are destroyed in
    // reverse, so the folder also outlives the driver.
    TempFolder Folder;
    Driver Player{{.DataFolder = Folder.Path(), .ScreenSize = {540, 1080}}};
};

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew inside the loop, so no iteration boots from data that an earlier one saved.
        // Tearing both down is timed too.
        const TempFolder folder;
        Driver driver({.DataFolder = folder.Path()});
        driver.Boot();
        driver.Do("ready");
    }
}

// Only a timer's text should allocate or be laid out, once a second.
void IdleFrame(benchmark::State& state, Place place) {
    Stage stage(place);
    Engine::World& world = stage.Player.GetWorld();
    Engine::DrawList list;
    double framesThatAllocate = 0, framesThatLayOut = 0;
    for (auto _ : state) {
        const auto allocations = AllocationsSoFar();
        const auto layouts = world.Get<Engine::LayoutQueue>().RebuildCount();
        stage.Player.Step();
        list.Reset(world.ScreenSize());
        world.Get<Engine::DrawQueue>().Draw(list);
        // Adds one for a frame that allocated, however many allocations it made. Averaged over the
        // iterations this gives a share: 150 such frames out of 600 show as 0.25.
        framesThatAllocate += AllocationsSoFar() != allocations;
        framesThatLayOut += world.Get<Engine::LayoutQueue>().RebuildCount() != layouts;
    }
    state.counters["allocating"] = {framesThatAllocate, benchmark::Counter::kAvgIterations};
    state.counters["layingOut"] = {framesThatLayOut, benchmark::Counter::kAvgIterations};
}

void RenderedFrame(benchmark::State& state, Place place, int mostDrawCalls) {
    Stage stage(place);
    Engine::World& world = stage.Player.GetWorld();
    Engine::Screenshots& renderer = stage.Player.GetScreenshots();
    const auto render = [&] { renderer.Render(world.Get<Engine::DrawQueue>(), world.ScreenSize()); };
    // The first frame draws the heap, which later ones reuse while it sleeps.
    render();
    // Read before the loop, so the counter describes the first frame and not the cheaper ones that
    // follow.
    const int drawCalls = renderer.DrawCalls();
    for (auto _ : state) {
        stage.Player.Step();
        render();
    }
    state.counters["drawCalls"] = drawCalls;
    // Going over only labels the row and fails nothing. With a budget of 30, 30 calls pass and 31
    // get the label.
    if (drawCalls > mostDrawCalls)
        state.SetLabel("over the budget of " + std::to_string(mostDrawCalls) + " draw calls");
}

BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFrame, MainScreen, Place::MainScreen)->Iterations(IdleFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleFrame, Level, Place::Level)->Iterations(IdleFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RenderedFrame, MainScreen, Place::MainScreen, 30)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderedFrame, Level, Place::Level, 60)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Corvantis::Tessary

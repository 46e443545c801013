// What a whole sitting costs: getting in, opening popups, and the memory that two hundred levels leave behind.
#include "core/view_management/view_names.h"
#include "drive/level/level_bot.h"
#include "engine/render/draw_queue.h"
#include "plinthos/view_manager.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>

namespace Corvantis::Tessary {
namespace {

// Measures a sitting from three sides: the time to a first rendered frame, the time to open a
// popup, and what stays alive after 20 and after 200 levels. Each benchmark drives its own game in
// a temporary folder. The long sitting keeps one driver throughout, alternating `PlayLevels` with
// a count of live objects and memory. The budgets are label text for the reader, and nothing here
// compares a result with them.
constexpr glm::ivec2 WindowSize{540, 1080};

void FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const TempFolder folder;
        Driver driver({.DataFolder = folder.Path(), .ScreenSize = WindowSize});
        driver.Boot();
        driver.Step();
        driver.GetScreenshots().Render(driver.GetWorld().Get<Engine::DrawQueue>(), WindowSize);
    }
    state.SetLabel("budget 500 ms");
}

// The first opening is the one timed, since it also reads the template. The frame that lays it out is included.
void OpenPopup(benchmark::State& state, const char* viewName) {
    for (auto _ : state) {
        // Only the opening and one step are timed. The clock stops again before the inner scope
        // closes, which keeps the destruction of the driver and its folder out of the result, and
        // runs again by the time the loop comes round.
        state.PauseTiming();
        {
            const TempFolder folder;
            Driver driver({.DataFolder = folder.Path(), .ScreenSize = WindowSize});
            for (const char* line : {"set LEVEL_KEY 45", "set LEVEL_SUM_KEY 45", "boot", "ready"})
                driver.Do(line);
            state.ResumeTiming();
            // A failed opening throws, so it can't pass for a fast one.
            driver.Get<Plinthos::IViewManager>().Open(LayerNames::PopupLayer, viewName).ThrowIfFailed();
            driver.Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel("budget 8 ms");
}

// Bytes in use in the allocator's arenas plus those in blocks mapped on their own. Memory that was
// freed but is still held by the allocator shows up in the resident figure instead.
double HeapMegabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// The first two numbers of `statm` are total and resident size in pages, hence the page size:
// 2,560 pages of 4,096 bytes give about 10.5 MB. If the file can't be read, the result is 0.
double ResidentMegabytes() {
    std::size_t total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return static_cast<double>(resident * getpagesize()) / 1e6;
}

void PlayLevels(Driver& driver, int count) {
    for (int level = 0; level < count; ++level) {
        driver.Away(1800);
        for (const char* line : {"ready", "start", "play win", "ready"})
            driver.Do(line);
        // Taken and dropped after each level, so these records don't pile up over the sitting and
        // count as growth.
        driver.TakeLog();
        driver.TakeEvents();
        driver.TakeSounds();
    }
    // Both counts follow the same ten quiet seconds, which keeps them comparable.
    driver.Run(10);
}

// From a level with every feature unlocked, so that the two counts differ only by what has leaked.
void LongSitting(benchmark::State& state) {
    const TempFolder folder;
    Driver driver({.DataFolder = folder.Path(), .ScreenSize = WindowSize});
    for (const char* line : {"set LEVEL_KEY 45", "set LEVEL_SUM_KEY 45", "boot"})
        driver.Do(line);
    // The suffix keeps the two rounds apart, as in `nodes20` and `nodes200`.
    const auto count = [&](const char* after) {
        const Json stats = driver.Do("stats");
        for (const char* alive : {"nodes", "tweens", "coroutines"})
            state.counters[fmt::format("{}{}", alive, after)] = stats[alive].get<double>();
        state.counters[fmt::format("heapMB{}", after)] = HeapMegabytes();
        state.counters[fmt::format("residentMB{}", after)] = ResidentMegabytes();
    };
    for (auto _ : state) {
        PlayLevels(driver, 20);
        count("20");
        // Continues the same sitting, so 20 and 180 make 200. A second iteration would start from
        // there and overwrite the counters, which is why the benchmark is registered with one.
        PlayLevels(driver, 180);
        count("200");
    }
    state.SetLabel("budget 100 MB and 5% growth; run it alone");
}

BENCHMARK(LongSitting)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(FirstFrame)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPopup, PlayStart, ViewNames::PlayStartPopup)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPopup, Settings, ViewNames::Settings)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPopup, DailyBonus, ViewNames::DailyBonusPopup)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPopup, Profile, ViewNames::ProfilePopup)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Corvantis::Tessary

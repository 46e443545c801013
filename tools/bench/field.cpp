// What a heap costs: to build, to step and to draw. Each row's label is the budget that it has to keep.
#include "drive/level/level_bot.h"
#include "engine/physics/physics.h"
#include "engine/render/draw_queue.h"
#include "models/game/game_model.h"
#include "models/game/game_service.h"
#include "models/game_field/game_field_model.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace Corvantis::Tessary {
namespace {

constexpr int BigHeap = 252;
constexpr int UsualHeap = 150;
constexpr int ItemsOfAKind = 6;
constexpr glm::ivec2 WindowSize{540, 1080};
/// Every item is awake for this long after the start.
constexpr int TumbleFrames = 60;
constexpr int TumbleSteps = 50;

/// Of every thread, since the simulation steps on one of its own.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Timed(auto work) {
    const double start = ProcessSeconds();
    work();
    return ProcessSeconds() - start;
}

/// A game on the main screen, whose next level has so many items. The rows without the renderer draw no frame.
class Stage {
public:
    Stage(int items, bool isDrawn)
        : Drive({.DataFolder = _folder.Path(), .ScreenSize = WindowSize, .DrawsFrames = isDrawn}) {
        Json level{{"time", 3600}, {"goal", {{{"id", "?"}, {"count", ItemsOfAKind}}}}, {"field", Json::array()}};
        for (int count = ItemsOfAKind; count < items; count += 2 * ItemsOfAKind)
            level["field"].push_back({{"id", "?"}, {"count", std::min(2 * ItemsOfAKind, items - count)}});
        for (const char* variant : {"easy", "normal"})
            Drive.Do(fmt::format("patch Levels/levels_base/{}/level1 {}", variant, level.dump()));
        Drive.Do(R"(patch Config/GlobalConfig {"miscsConfig": {"firstExitToMainScreenAfter": 0}})");
        Drive.Do("set LEVEL_KEY 1");
        Drive.Do("set LEVEL_SUM_KEY 1");
        Drive.Boot();
        Drive.Do("ready");
    }

    /// Runs until the items have appeared, high above the floor.
    void OpenLevel() {
        Drive.Get<IGameService>().StartGameOnCurrentLevel(false);
        Drive.Until("GameOverlay");
    }

    void LetHeapSleep() {
        Drive.RunUntil([this] { return IsPlaying(Drive) && Drive.GetWorld().Get<Engine::Physics>().IsAsleep(); });
    }

    void Draw() { Drive.GetScreenshots().Render(Drive.GetWorld().Get<Engine::DrawQueue>(), WindowSize); }

private:
    TempFolder _folder;

public:
    Driver Drive;
};

/// The seconds that the simulation alone takes over the tumble that the game is about to play.
double TumbleWithoutTheGame(Driver& driver) {
    const auto& field = driver.Get<IGameFieldModel>();
    const BorderData borders = field.Borders();
    const auto pit = Engine::ISimulation::Create();
    const std::array barriers{pit->AddBarrier({0, 1, 0}, {0, 0, 0}, 0.8f),
                              pit->AddBarrier({0, 0, 1}, {0, 0, borders.BottomBorder}, 0),
                              pit->AddBarrier({0, 0, -1}, {0, 0, borders.TopBorder}, 0),
                              pit->AddBarrier({-1, 0, 0}, {borders.RightBorder, 0, 0}, 0),
                              pit->AddBarrier({1, 0, 0}, {borders.LeftBorder, 0, 0}, 0)};
    std::vector<std::unique_ptr<Engine::IBody>> bodies;
    for (const auto& item : field.AllItemSources()) {
        const Engine::Node& node = *item->GameObject;
        bodies.push_back(pit->AddBody(Engine::ConvexHull::OfMesh(*driver.Get<IGameModel>().GetColliderMesh(item->Id)),
                                      {node.WorldPosition(), node.WorldRotation(), node.LocalScale().x}, nullptr));
    }
    return Timed([&pit] {
        for (int step = 0; step < TumbleSteps; ++step)
            pit->Step(Engine::Scheduler::FixedDeltaTime);
    });
}

void StartOfABigLevel(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage(BigHeap, false);
        state.SetIterationTime(Timed([&stage] { stage.OpenLevel(); }));
    }
    state.SetLabel("at most 100 ms");
}

void FrameOfABigHeapAwake(benchmark::State& state) {
    double whole = 0;
    double physics = 0;
    for (auto _ : state) {
        Stage stage(BigHeap, false);
        stage.OpenLevel();
        physics += TumbleWithoutTheGame(stage.Drive);
        const double seconds = Timed([&stage] { stage.Drive.Run(TumbleFrames * Driver::FrameSeconds); });
        whole += seconds;
        state.SetIterationTime(seconds / TumbleFrames);
    }
    state.SetLabel(fmt::format("{:.2f} times the physics alone, at most 1.25", whole / physics));
}

void FrameOfABigHeapAsleep(benchmark::State& state) {
    Stage stage(BigHeap, false);
    stage.OpenLevel();
    stage.LetHeapSleep();
    for (auto _ : state)
        stage.Drive.Step();
    state.SetLabel("at most 0.2 ms");
}

void PictureOfAHeapMoving(benchmark::State& state) {
    Stage stage(UsualHeap, true);
    stage.OpenLevel();
    stage.LetHeapSleep();
    stage.Draw();
    stage.Drive.Get<IGameFieldMutableModel>().SetItemsBlowing(true);
    for (auto _ : state) {
        stage.Drive.Step();
        stage.Draw();
    }
    const Engine::Screenshots& shots = stage.Drive.GetScreenshots();
    state.SetLabel(
        fmt::format("at most 25 ms; {} draw calls of 60, {} triangles", shots.DrawCalls(), shots.Triangles()));
}

void PictureOfAHeapAtRest(benchmark::State& state) {
    Stage stage(UsualHeap, true);
    stage.OpenLevel();
    stage.LetHeapSleep();
    stage.Draw();
    for (auto _ : state) {
        stage.Drive.Step();
        stage.Draw();
    }
    state.SetLabel("at most 8 ms");
}

BENCHMARK(StartOfABigLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfABigHeapAwake)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfABigHeapAsleep)->Iterations(300)->Unit(benchmark::kMillisecond);
// The rasteriser has threads of its own: the time is the frame's, the CPU column that of all of them together.
BENCHMARK(PictureOfAHeapMoving)->UseRealTime()->MeasureProcessCPUTime()->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureOfAHeapAtRest)->UseRealTime()->MeasureProcessCPUTime()->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Corvantis::Tessary

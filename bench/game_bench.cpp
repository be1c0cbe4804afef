// Runs the real game headless from a prepared save with every table bought and fully upgraded, and
// reports game seconds simulated per wall second and the cost of one frame of game logic.
#include "FullFactory.h"

#include "engine/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/SceneBuilder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FrameOfGameLogic(benchmark::State& state)
{
    auto dir = bench::saveDir("game");
    auto app = bench::startGame(bench::writeFullSave(dir));
    for (auto _ : state)
        app->runFrames(1);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game s per wall s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    app.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOfGameLogic)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// One frame drawn by the software renderer at 720 x 1280 pixels, the slowest path the window can take.
void BM_FrameDrawnOffscreen(benchmark::State& state)
{
    auto dir = bench::saveDir("game-draw");
    auto app = bench::startGame(bench::writeFullSave(dir));
    auto renderer = SdlRenderer::createOffscreen(720, 1280, SceneBuilder::LAYOUT_HEIGHT);
    for (auto _ : state) {
        app->runFrames(1);
        app->scene().render(*renderer, Color{30, 20, 14, 255});
    }
    app.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameDrawnOffscreen)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
}

BENCHMARK_MAIN();

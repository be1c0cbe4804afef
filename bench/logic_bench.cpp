// Game logic per frame beside its floor (the same objects walked with no components), and its growth as
// tables are bought, from a prepared save with every line at its maximum and from a fresh one.
// `logic_bench --write-save PATH [TABLES]` only writes the prepared save, for runs of the game itself.
#include "FullFactory.h"

#include "app/GameApp.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/sqlite/SqliteSaveStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
constexpr double REAL_TIME_FRAME_US = 1e6 / 60.0;

enum class Save { Full, Fresh };

void writeSave(const std::filesystem::path& path, int tables, Save kind)
{
    if (kind == Save::Full) {
        bench::writeFactorySave(path, tables);
        return;
    }
    SqliteSaveStore store(path);
    store.save("TABLE_COUNT", int32_t{tables});
    // A new player who has heard the opening: the factory runs instead of waiting under its dialogue.
    std::vector<bool> stories(11, false);
    stories[0] = true;
    store.save("STORY_OPEN_STATS", stories);
}

// A running game on its own save in a temporary folder, removed with it.
struct RunningGame {
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;

    RunningGame(int tables, Save kind)
        : dir(std::filesystem::temp_directory_path() /
              ("df-logic-bench-" + std::to_string(::getpid()) + "-" + std::to_string(tables)))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeSave(dir / "save.db", tables, kind);
        app = bench::startGame(dir / "save.db");
    }
    ~RunningGame()
    {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
};

// The floor, as the issue measured it: every object of the scene visited, hidden ones too, its
// components left alone. The hidden branches (closed popups, locked tables) are part of the tree the
// frame must cope with; a walk of the shown ones alone is timed beside it for comparison.
int walk(const GameObject& object, bool shownOnly)
{
    if (shownOnly && !object.activeSelf())
        return 0;
    int visited = 1;
    for (const auto& child : object.children())
        visited += walk(*child, shownOnly);
    return visited;
}

double microsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Times a frame of the game and a walk of the same objects alternately, so both see the same machine.
void measureFrames(benchmark::State& state, RunningGame& game)
{
    double frameUs = 0.0;
    double floorUs = 0.0;
    double shownFloorUs = 0.0;
    int objects = 0;
    int shown = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        game.app->runFrames(1);
        frameUs += microsecondsSince(start);
        start = std::chrono::steady_clock::now();
        objects = walk(game.app->scene().root(), false);
        benchmark::DoNotOptimize(objects);
        floorUs += microsecondsSince(start);
        start = std::chrono::steady_clock::now();
        shown = walk(game.app->scene().root(), true);
        benchmark::DoNotOptimize(shown);
        shownFloorUs += microsecondsSince(start);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["frame us"] = frameUs / n;
    state.counters["floor us"] = floorUs / n;
    state.counters["frame/floor"] = frameUs / floorUs;
    state.counters["frame/shown floor"] = frameUs / shownFloorUs;
    state.counters["x real time"] = REAL_TIME_FRAME_US / (frameUs / n);
    state.counters["objects"] = objects;
    state.counters["shown"] = shown;
    state.counters["us per 1000 objects"] = frameUs / n / objects * 1000.0;
}

void BM_LogicFrameFullFactory(benchmark::State& state)
{
    RunningGame game(bench::FULL_TABLES, Save::Full);
    measureFrames(state, game);
}
BENCHMARK(BM_LogicFrameFullFactory)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Growth is measured at these numbers of bought tables.
void growthArgs(benchmark::internal::Benchmark* growth)
{
    growth->ArgName("tables")->Unit(benchmark::kMicrosecond)->MinTime(1.0);
    for (int tables : {1, 3, 6, 9, 12, 15})
        growth->Arg(tables);
}

void BM_LogicGrowthFullLines(benchmark::State& state)
{
    RunningGame game(static_cast<int>(state.range(0)), Save::Full);
    measureFrames(state, game);
}
BENCHMARK(BM_LogicGrowthFullLines)->Apply(growthArgs);

void BM_LogicGrowthFreshSave(benchmark::State& state)
{
    RunningGame game(static_cast<int>(state.range(0)), Save::Fresh);
    measureFrames(state, game);
}
BENCHMARK(BM_LogicGrowthFreshSave)->Apply(growthArgs);
}

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--write-save") {
        writeSave(argv[2], argc >= 4 ? std::atoi(argv[3]) : bench::FULL_TABLES, Save::Full);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

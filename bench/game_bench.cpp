// Runs the real game headless from a prepared save with every table bought and fully upgraded, and
// reports game seconds simulated per wall second and the cost of one frame of game logic.
#include "app/GameApp.h"
#include "data/TableUpgradeData.h"
#include "data/XmlParser.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "platform/xml/LibXml.h"
#include "scene/SceneBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
constexpr int TABLES = 15;
constexpr int SUPPLY_MATERIALS = 5;

std::filesystem::path prepareFullSave()
{
    auto dir = std::filesystem::temp_directory_path() / ("df-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto path = dir / "save.db";

    LibXml::install();
    XmlParser::setResourceRoot(DF_ASSETS_DIR);
    std::vector<int32_t> maxLevels;
    for (const TableUpgradeData& line : XmlParser::read<TableUpgradeData>("Xml/TableUpgradeData"))
        maxLevels.push_back(line.maxLevel);
    maxLevels.resize(8, 1);

    SqliteSaveStore store(path);
    store.save("TABLE_COUNT", int32_t{TABLES});
    store.save("SUPPLY_ITEM_STATE", std::vector<bool>(SUPPLY_MATERIALS, true));
    store.save("SALE_ITEM_LEVEL", std::vector<int32_t>(TABLES, 10));
    store.save("USER_DATA_LEVEL", int32_t{20});
    store.save("STORY_OPEN_STATS", std::vector<bool>(11, true));
    for (int t = 1; t <= TABLES; ++t)
        store.save("TABLE_LEVELS_" + std::to_string(t), maxLevels);
    return path;
}

std::unique_ptr<GameApp> startFullGame(const std::filesystem::path& save)
{
    Options options;
    options.headless = true;
    options.seed = 1;
    options.seedGiven = true;
    options.savePath = save.string();
    options.clock = "2026-12-23 09:00:00";
    auto app = std::make_unique<GameApp>(options);
    app->start();
    // Past the intro and the hand-over.
    app->runFrames(60 * 8);
    return app;
}

void BM_FrameOfGameLogic(benchmark::State& state)
{
    auto save = prepareFullSave();
    auto app = startFullGame(save);
    for (auto _ : state)
        app->runFrames(1);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game s per wall s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    app.reset();
    std::filesystem::remove_all(save.parent_path());
}
BENCHMARK(BM_FrameOfGameLogic)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// One frame drawn by the software renderer at 720 x 1280 pixels, the slowest path the window can take.
void BM_FrameDrawnOffscreen(benchmark::State& state)
{
    auto save = prepareFullSave();
    auto app = startFullGame(save);
    auto renderer = SdlRenderer::createOffscreen(720, 1280, SceneBuilder::LAYOUT_HEIGHT);
    for (auto _ : state) {
        app->runFrames(1);
        app->scene().render(*renderer, Color{30, 20, 14, 255});
    }
    app.reset();
    std::filesystem::remove_all(save.parent_path());
}
BENCHMARK(BM_FrameDrawnOffscreen)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
}

BENCHMARK_MAIN();

// Start-up to the first frame and the window's CPU time, each beside a bare SDL program doing the least
// the same job takes, in one run. The game runs as its own process; the floors are this program run
// again with --bare-png or --bare-window. The window rows need a display (run under `xvfb-run -a`).
// The headless floor writes its PNG as the issue measured it, with SDL_image (whose row filtering, not the
// picture, takes most of its 20 ms: a plain frame costs as much as the game's); the game writes with its own
// faster writer, so a second floor writing the same way shows how much of the gain that alone is.
#include "FullFactory.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
using Steady = std::chrono::steady_clock;
constexpr int RUNS = 7;
constexpr double WINDOW_SECONDS = 10.0;
constexpr double IDLE_SETTLE_SECONDS = 8.0;

std::filesystem::path self() { return std::filesystem::read_symlink("/proc/self/exe"); }
// DF_BENCH_GAME names another build of the game, e.g. an older one to compare with.
std::filesystem::path game()
{
    if (const char* other = std::getenv("DF_BENCH_GAME"); other && *other)
        return other;
    return self().parent_path().parent_path() / "doughfactory";
}

struct Outcome {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    // The most memory the process held at once.
    double peakRssMegabytes = 0.0;
    bool ok = false;
};

// Processor seconds `pid` has used so far, from /proc (0 when it cannot be read).
double cpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may hold spaces; the fields counted here follow it.
    auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs `args`; after `stopAfter` seconds (0: never) it is asked to stop with SIGTERM. With `settle`, the
// time and processor time are counted only from `settle` seconds after the start to the stop.
Outcome runProcess(const std::vector<std::string>& args, double stopAfter = 0.0, double settle = 0.0)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    auto start = Steady::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    double settledCpu = 0.0;
    if (settle > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        start = Steady::now();
        settledCpu = cpuSecondsOf(pid);
    }
    double stoppedCpu = 0.0;
    if (stopAfter > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(stopAfter - settle));
        stoppedCpu = cpuSecondsOf(pid);
        kill(pid, SIGTERM);
    }
    auto stopped = Steady::now();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome outcome;
    outcome.wallSeconds = std::chrono::duration<double>(Steady::now() - start).count();
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (settle > 0.0) {
        outcome.wallSeconds = std::chrono::duration<double>(stopped - start).count();
        outcome.cpuSeconds = stoppedCpu - settledCpu;
    }
    outcome.peakRssMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

// The fastest of a few runs: start-up times only ever get worse through noise.
double fastest(const std::vector<std::string>& args, bool& ok)
{
    double best = 1e9;
    for (int i = 0; i < RUNS; ++i) {
        Outcome outcome = runProcess(args);
        ok = ok && outcome.ok;
        best = std::min(best, outcome.wallSeconds);
    }
    return best;
}

// A new player has no save and is shown the opening story; a fresh save has heard it.
enum class Save { New, Fresh, FullFactory, WelcomeBack };

std::vector<std::string> gameArgs(const std::filesystem::path& dir, Save kind, bool headless)
{
    auto save = dir / "save.db";
    std::filesystem::remove(save);
    if (kind == Save::FullFactory)
        bench::writeFullSave(dir);
    else if (kind == Save::WelcomeBack)
        bench::writeWelcomeBackSave(dir);
    else if (kind == Save::Fresh)
        bench::writeFreshSave(dir);
    std::vector<std::string> args{game().string(),      "--seed", "1", "--save", save.string(), "--clock",
                                  "2026-12-23 09:00:00"};
    if (headless)
        args.push_back("--headless");
    return args;
}

bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

void report(benchmark::State& state, double gameSeconds, double floorSeconds, bool ok)
{
    if (!ok)
        state.SkipWithError("a run failed");
    state.counters["game_ms"] = gameSeconds * 1e3;
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["ratio"] = gameSeconds / floorSeconds;
}

void startupHeadless(benchmark::State& state, bool fullFactory)
{
    auto dir = bench::saveDir("startup");
    auto png = (dir / "frame.png").string();
    for (auto _ : state) {
        bool ok = true;
        double gameSeconds = 1e9;
        // A fresh copy of the save for every run: the game saves as it quits.
        for (int i = 0; i < RUNS; ++i) {
            std::vector<std::string> args = gameArgs(dir, fullFactory ? Save::FullFactory : Save::Fresh, true);
            args.insert(args.end(), {"--frames", "1", "--screenshot", png});
            Outcome outcome = runProcess(args);
            ok = ok && outcome.ok;
            gameSeconds = std::min(gameSeconds, outcome.wallSeconds);
        }
        double floorSeconds = fastest({self().string(), "--bare-png", png}, ok);
        double fastFloorSeconds = fastest({self().string(), "--bare-png-fast", png}, ok);
        report(state, gameSeconds, floorSeconds, ok);
        state.counters["floor_fast_png_ms"] = fastFloorSeconds * 1e3;
        state.counters["ratio_fast_png"] = gameSeconds / fastFloorSeconds;
    }
    std::filesystem::remove_all(dir);
}

void startupWindow(benchmark::State& state, bool fullFactory)
{
    if (!haveDisplay()) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    auto dir = bench::saveDir("startup-window");
    auto png = (dir / "frame.png").string();
    for (auto _ : state) {
        bool ok = true;
        double gameSeconds = 1e9;
        for (int i = 0; i < RUNS; ++i) {
            std::vector<std::string> args = gameArgs(dir, fullFactory ? Save::FullFactory : Save::Fresh, false);
            args.insert(args.end(), {"--frames", "1", "--screenshot", png});
            Outcome outcome = runProcess(args);
            ok = ok && outcome.ok;
            gameSeconds = std::min(gameSeconds, outcome.wallSeconds);
        }
        double floorSeconds = fastest({self().string(), "--bare-window", "0"}, ok);
        report(state, gameSeconds, floorSeconds, ok);
    }
    std::filesystem::remove_all(dir);
}

// The game's share of a core over a few seconds of its window beside the floor's: a window presenting at 60
// frames per second, or (`floorArg` --bare-idle-window) one that only waits for events; and the most
// memory each held.
void windowCpu(benchmark::State& state, Save kind, const char* floorArg, double settle = 0.0,
               double seconds = WINDOW_SECONDS)
{
    if (!haveDisplay()) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    auto dir = bench::saveDir("window-cpu");
    for (auto _ : state) {
        Outcome played = runProcess(gameArgs(dir, kind, false), seconds, settle);
        // Counted the same way, the floor runs past the stop, which SDL turns into a quit event.
        Outcome bare = settle > 0.0
            ? runProcess({self().string(), floorArg, std::to_string(seconds * 2)}, seconds, settle)
            : runProcess({self().string(), floorArg, std::to_string(seconds)});
        state.counters["game_cpu_%"] = 100.0 * played.cpuSeconds / played.wallSeconds;
        state.counters["floor_cpu_%"] = 100.0 * bare.cpuSeconds / bare.wallSeconds;
        state.counters["game_rss_MB"] = played.peakRssMegabytes;
        state.counters["floor_rss_MB"] = bare.peakRssMegabytes;
        state.counters["rss_ratio"] = played.peakRssMegabytes / bare.peakRssMegabytes;
        // A floor that waits may use less than the clock's tick can show.
        if (bare.cpuSeconds > 0.0)
            state.counters["ratio"] = (played.cpuSeconds / played.wallSeconds) / (bare.cpuSeconds / bare.wallSeconds);
        if (!played.ok || !bare.ok)
            state.SkipWithError("a run failed");
    }
    std::filesystem::remove_all(dir);
}

void BM_StartupHeadlessFullFactory(benchmark::State& state) { startupHeadless(state, true); }
void BM_StartupHeadlessFreshSave(benchmark::State& state) { startupHeadless(state, false); }
void BM_StartupWindowFullFactory(benchmark::State& state) { startupWindow(state, true); }
void BM_StartupWindowFreshSave(benchmark::State& state) { startupWindow(state, false); }
void BM_WindowCpuFullFactory(benchmark::State& state) { windowCpu(state, Save::FullFactory, "--bare-window"); }
void BM_WindowCpuFreshSave(benchmark::State& state) { windowCpu(state, Save::Fresh, "--bare-window"); }
// Nothing on the opening story's first page moves: the window should cost what waiting costs. Counted from
// a few seconds in, past the start, the title and the story's first line.
void BM_WindowCpuIdleStory(benchmark::State& state)
{
    windowCpu(state, Save::New, "--bare-idle-window", IDLE_SETTLE_SECONDS, IDLE_SETTLE_SECONDS + WINDOW_SECONDS);
}
// The welcome-back summary open over the full factory at work: its dimmer shows the factory as a still,
// so nothing on the screen moves. Counted from a few seconds in, once the summary is up.
void BM_WindowCpuIdlePopup(benchmark::State& state)
{
    windowCpu(state, Save::WelcomeBack, "--bare-idle-window", IDLE_SETTLE_SECONDS,
              IDLE_SETTLE_SECONDS + WINDOW_SECONDS);
}
BENCHMARK(BM_StartupHeadlessFullFactory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupHeadlessFreshSave)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindowFullFactory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindowFreshSave)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowCpuFullFactory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowCpuFreshSave)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowCpuIdleStory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowCpuIdlePopup)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor of a headless start: SDL up, one 720 x 1280 frame cleared and written as PNG, with SDL_image
// or (`fast`) with the game's writer.
int barePng(const char* path, bool fast)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 30, 20, 14, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::string error;
    bool written = fast ? PngWriter::write(surface, path, error) : IMG_SavePNG(surface, path) == 0;
    int code = written ? 0 : 1;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return code;
}

// The floors' window: the game's window size and renderer, closed with SDL when it goes.
struct FloorWindow {
    FloorWindow()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = SdlRenderer::createWindowRenderer(window);
    }
    ~FloorWindow()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    void present() const
    {
        SDL_SetRenderDrawColor(renderer, 30, 20, 14, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The floor of a window: the game's window size and choice of renderer, presenting once (0 seconds) or at
// 60 frames per second for `seconds`.
int bareWindow(double seconds)
{
    FloorWindow floor;
    if (!floor.renderer)
        return 1;
    auto start = Steady::now();
    do {
        auto frameStart = Steady::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        floor.present();
        auto spent = Steady::now() - frameStart;
        auto frame = std::chrono::duration<double>(1.0 / 60.0);
        if (seconds > 0.0 && spent < frame)
            std::this_thread::sleep_for(frame - spent);
    } while (std::chrono::duration<double>(Steady::now() - start).count() < seconds);
    return 0;
}

// The floor of an idle window: the same window drawn once, then only waiting for events for `seconds`.
int bareIdleWindow(double seconds)
{
    FloorWindow floor;
    if (!floor.renderer)
        return 1;
    floor.present();
    auto end = Steady::now() + std::chrono::duration<double>(seconds);
    while (Steady::now() < end) {
        SDL_Event event;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Steady::now()).count();
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(left, 1))) && event.type == SDL_QUIT)
            break;
    }
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--bare-png") == 0)
        return barePng(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--bare-png-fast") == 0)
        return barePng(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--bare-window") == 0)
        return bareWindow(std::atof(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--bare-idle-window") == 0)
        return bareIdleWindow(std::atof(argv[2]));
    // For profiling a start by hand: the full-factory save written into an existing directory.
    if (argc == 3 && std::strcmp(argv[1], "--full-save") == 0)
        return bench::writeFullSave(argv[2]).empty() ? 1 : 0;
    if (argc == 3 && std::strcmp(argv[1], "--welcome-back-save") == 0)
        return bench::writeWelcomeBackSave(argv[2]).empty() ? 1 : 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

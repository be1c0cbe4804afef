// One frame drawn by the software renderer at 720 x 1280 pixels, beside its floor: one opaque and one
// blended full-screen copy through the same renderer. Prints the ratio of the two. The window's frames,
// which redraw only the tiles that changed, are measured beside the floor of copying just the pixels that
// changed, once each.
#include "FullFactory.h"
#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/SceneBuilder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr Color CLEAR{30, 20, 14, 255};
using Steady = std::chrono::steady_clock;

double seconds(Steady::time_point from) { return std::chrono::duration<double>(Steady::now() - from).count(); }

// A full-screen texture; `alpha` below 255 makes the blended copy blend every pixel.
SDL_Texture* fullScreenTexture(SDL_Renderer* renderer, uint8_t alpha)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(i / 4 % 251);
        pixels[i + 1] = static_cast<uint8_t>(i / 4 / WIDTH % 241);
        pixels[i + 2] = 90;
        pixels[i + 3] = alpha;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, WIDTH, HEIGHT);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), WIDTH * 4);
    SDL_SetTextureBlendMode(texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

// Seconds per floor frame: an opaque copy, then a blended one, over the whole picture.
double floorFrame(int frames)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* opaque = fullScreenTexture(renderer, 255);
    SDL_Texture* blended = fullScreenTexture(renderer, 160);
    auto start = Steady::now();
    for (int i = 0; i < frames; ++i) {
        SDL_RenderCopy(renderer, opaque, nullptr, nullptr);
        SDL_RenderCopy(renderer, blended, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
    double perFrame = seconds(start) / frames;
    SDL_DestroyTexture(opaque);
    SDL_DestroyTexture(blended);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return perFrame;
}

// Each iteration runs one frame of game logic (untimed) and draws it (timed); the floor runs in the same process.
void drawFrames(benchmark::State& state, bool fullFactory)
{
    auto dir = bench::saveDir("draw");
    auto save = fullFactory ? bench::writeFullSave(dir) : bench::writeFreshSave(dir);
    auto app = bench::startGame(save);
    auto renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT, SceneBuilder::LAYOUT_HEIGHT);
    double drawn = 0.0;
    for (auto _ : state) {
        app->runFrames(1);
        auto start = Steady::now();
        app->scene().render(*renderer, CLEAR);
        drawn += seconds(start);
        state.SetIterationTime(seconds(start));
    }
    double frame = drawn / static_cast<double>(state.iterations());
    double floor = floorFrame(200);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["floor_us"] = floor * 1e6;
    state.counters["ratio"] = frame / floor;
    app.reset();
    std::filesystem::remove_all(dir);
}

// Seconds to copy `pixels` opaque pixels once, as whole rows of one full-screen texture.
double changedPixelsFloor(double pixels, int frames)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* opaque = fullScreenTexture(renderer, 255);
    const int rows = std::max(1, static_cast<int>(pixels / WIDTH));
    SDL_Rect part{0, 0, WIDTH, rows};
    auto start = Steady::now();
    for (int i = 0; i < frames; ++i) {
        SDL_RenderCopy(renderer, opaque, &part, &part);
        SDL_RenderFlush(renderer);
    }
    double perFrame = seconds(start) / frames;
    SDL_DestroyTexture(opaque);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return perFrame;
}

std::size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < a.size() && a.size() == b.size(); i += 4)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return count;
}

// As the window draws: each frame only where it changed. Every so often (untimed) the pixels that changed
// are counted, for the floor.
void windowFrames(benchmark::State& state)
{
    constexpr int COUNT_EVERY = 25;
    auto dir = bench::saveDir("window-frames");
    auto app = bench::startGame(bench::writeFullSave(dir));
    auto renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT, SceneBuilder::LAYOUT_HEIGHT);
    DrawList window(*renderer);
    window.drawScene(app->scene(), CLEAR);
    double drawn = 0.0;
    double share = 0.0;
    double changed = 0.0;
    int counted = 0;
    int iteration = 0;
    for (auto _ : state) {
        app->runFrames(1);
        const bool count = ++iteration % COUNT_EVERY == 0;
        std::vector<uint8_t> before = count ? renderer->offscreenPixels() : std::vector<uint8_t>{};
        auto start = Steady::now();
        bool drew = window.drawScene(app->scene(), CLEAR);
        double spent = seconds(start);
        drawn += spent;
        state.SetIterationTime(spent);
        share += drew ? window.lastRedrawnShare() : 0.0;
        if (count) {
            changed += static_cast<double>(differing(before, renderer->offscreenPixels()));
            ++counted;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    double frame = drawn / iterations;
    double changedPixels = counted > 0 ? changed / counted : 0.0;
    double floor = changedPixelsFloor(changedPixels, 2000);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["redrawn_%"] = 100.0 * share / iterations;
    state.counters["changed_px_%"] = 100.0 * changedPixels / (WIDTH * HEIGHT);
    state.counters["changed_px_floor_us"] = floor * 1e6;
    state.counters["ratio"] = frame / floor;
    state.counters["full_floor_us"] = floorFrame(200) * 1e6;
    app.reset();
    std::filesystem::remove_all(dir);
}

void BM_DrawFullFactory(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_DrawFullFactory)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(3.0);

void BM_DrawFreshSave(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(BM_DrawFreshSave)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);

void BM_WindowFrameFullFactory(benchmark::State& state) { windowFrames(state); }
BENCHMARK(BM_WindowFrameFullFactory)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(3.0);
}

BENCHMARK_MAIN();

// The per-frame cost of the engine's effects: idle ones must cost nothing, a live burst little.
#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ShineEffect.h"
#include "platform/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr double FRAME = 1.0 / 60.0;

// Every byte is 220, the fourth of each pixel included, so the 32 * 32 * 4 = 4096 bytes make one
// flat picture with no varying edge.
SpritePtr coinSprite()
{
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 32;
    sprite->height = 32;
    sprite->pixels.assign(32 * 32 * 4, 220);
    return sprite;
}

struct EffectScene {
    // The scene is built from references to these three, so they must stay declared above it:
    // members are constructed in this order and destroyed in reverse.
    Clock clock;
    Input input;
    Random random{1};
    Scene scene{clock, input, random};

    // `count` effects of each kind, all idle.
    explicit EffectScene(int count)
    {
        ParticleSettings settings;
        settings.sprites = {coinSprite()};
        settings.count = 24;
        for (int i = 0; i < count; ++i) {
            scene.createRoot("particle_Gold")->addComponent<ParticleEffect>(settings);
            GameObject* sign = scene.createRoot("shiny_Sign");
            sign->addComponent<Image>();
            sign->addComponent<ShineEffect>();
        }
        scene.start();
    }
};

void BM_IdleEffectsFrame(benchmark::State& state)
{
    // Set-up stays outside the timed loop. Argument 0 times the empty scene; 50 adds 50 particle
    // objects and 50 signs, so the difference between the rows is the cost of 100 idle objects.
    EffectScene effects(static_cast<int>(state.range(0)));
    for (auto _ : state)
        effects.scene.runFrame(FRAME);
}
BENCHMARK(BM_IdleEffectsFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// Overlapping gold bursts (0 for the bare frame) kept alive and drawn by the software renderer at 720 × 1280.
void BM_GoldBurstsDrawn(benchmark::State& state)
{
    // The final 0 keeps a driver already set in the environment; this has to run before the
    // renderer is created.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    EffectScene effects(0);
    ParticleSettings settings;
    settings.sprites = {coinSprite()};
    settings.count = 24;
    settings.lifetime = {100.0f, 100.0f};
    settings.gravity = 0.0f;
    settings.speed = {0.0f, 40.0f};
    auto* burst = effects.scene.createRoot("particle_Gold")->addComponent<ParticleEffect>(settings);
    // Argument 0 never calls play, leaving the component in place but idle; 3 restarts it on the
    // same component without running frames between.
    for (int64_t i = 0; i < state.range(0); ++i)
        burst->play();
    auto renderer = SdlRenderer::createOffscreen(720, 1280, 1280.0f);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) {
        effects.scene.runFrame(FRAME);
        effects.scene.render(*renderer, Color{246, 231, 200, 255});
    }
    // Read after the last frame, so it shows whether particles outlasted the timed run.
    state.counters["particles"] = static_cast<double>(burst->aliveCount());
}
BENCHMARK(BM_GoldBurstsDrawn)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();

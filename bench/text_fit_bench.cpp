// What best fit costs a number that changes every frame (the gold counter while dough sells): the
// fitting measures alone, and a whole frame of the counter drawn with and without best fit.
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int64_t GOLD = 1234567890123;
constexpr Vec2 GOLD_BOX{140.0f, 70.0f};

std::unique_ptr<SdlRenderer> offscreen()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return SdlRenderer::createOffscreen(720, 1280, 1280.0f);
}

TextStyle goldStyle(int64_t gold)
{
    TextStyle style;
    style.text = Format::format("{0:N0}", gold);
    style.align = TextAlign::Right;
    style.bestFit = true;
    return style;
}

void BM_FitChangingNumber(benchmark::State& state)
{
    auto renderer = offscreen();
    int64_t gold = GOLD;
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::fitFontSize(*renderer, goldStyle(++gold), GOLD_BOX));
}
BENCHMARK(BM_FitChangingNumber);

void BM_FitUnchangedNumber(benchmark::State& state)
{
    auto renderer = offscreen();
    TextStyle style = goldStyle(GOLD);
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::fitFontSize(*renderer, style, GOLD_BOX));
}
BENCHMARK(BM_FitUnchangedNumber);

// One frame of the counter alone: the number changes, is fitted (or not) and rendered to a texture.
void BM_FrameOfChangingCounter(benchmark::State& state)
{
    auto renderer = offscreen();
    Clock clock;
    Input input;
    Random random{1};
    Scene scene{clock, input, random};
    GameObject* object = scene.createRoot("text_Gold");
    object->setSize(GOLD_BOX);
    auto* text = object->addComponent<Text>(goldStyle(GOLD));
    text->setBestFit(state.range(0) != 0);
    int64_t gold = GOLD;
    for (auto _ : state) {
        text->setText(Format::format("{0:N0}", ++gold));
        scene.render(*renderer, Color{255, 255, 255, 255});
    }
}
BENCHMARK(BM_FrameOfChangingCounter)->Arg(0)->Arg(1)->ArgName("bestFit");

void BM_FrameOfUnchangedCounter(benchmark::State& state)
{
    auto renderer = offscreen();
    Clock clock;
    Input input;
    Random random{1};
    Scene scene{clock, input, random};
    GameObject* object = scene.createRoot("text_Gold");
    object->setSize(GOLD_BOX);
    object->addComponent<Text>(goldStyle(GOLD))->setBestFit(state.range(0) != 0);
    for (auto _ : state)
        scene.render(*renderer, Color{255, 255, 255, 255});
}
BENCHMARK(BM_FrameOfUnchangedCounter)->Arg(0)->Arg(1)->ArgName("bestFit");

}

BENCHMARK_MAIN();

// Start-up cost of synthesizing every sound effect and both music tracks.
#include "effects/SoundSynthesizer.h"
#include "platform/headless/RecordingAudio.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RegisterAll(benchmark::State& state)
{
    for (auto _ : state) {
        // A new recorder for each pass keeps requests from piling up across iterations; building
        // and destroying it is therefore part of the measured time.
        RecordingAudio audio;
        SoundSynthesizer::registerAll(audio);
        benchmark::DoNotOptimize(audio.requests().size());
    }
}
BENCHMARK(BM_RegisterAll)->Unit(benchmark::kMillisecond);

// The capture lines below supply `name`: their second argument only labels the row, as in
// BM_Synthesize/bgm_main, while the third selects the sound.
void BM_Synthesize(benchmark::State& state, const char* name)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SoundSynthesizer::synthesize(name));
}
BENCHMARK_CAPTURE(BM_Synthesize, bgm_main, "bgm_main")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, bgm_story, "bgm_story")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Synthesize, reward, "reward")->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();

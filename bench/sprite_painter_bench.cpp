// Start-up cost of painting every sprite of the game, and of the largest single pictures.
#include "effects/SpritePainter.h"
#include "effects/jSpriteManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PaintAll(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass fills an empty store, as a start does, so no pass can reuse sprites from the
        // one before; the store's own set-up and teardown are timed too.
        jSpriteManager store;
        SpritePainter::paintAll(store);
        benchmark::DoNotOptimize(store.namedSprites.size());
    }
}
BENCHMARK(BM_PaintAll)->Unit(benchmark::kMillisecond);

void BM_PaintOne(benchmark::State& state, const char* name)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SpritePainter::paint(name));
}
BENCHMARK_CAPTURE(BM_PaintOne, receiver, "receiver")->Unit(benchmark::kMicrosecond);
// The row label and the sprite name may differ: this one reports as BM_PaintOne/worker but paints
// "worker_sale".
BENCHMARK_CAPTURE(BM_PaintOne, worker, "worker_sale")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintOne, popup_panel, "popup_panel")->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();

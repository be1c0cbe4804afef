// Committed writes per second of the SQLite save store, for the value kinds saved most often.
#include "platform/sqlite/SqliteSaveStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A store in a fresh folder under /tmp, removed afterwards.
class ScratchStore {
public:
    ScratchStore()
    {
        char pattern[] = "/tmp/df-savebench-XXXXXX";
        dir_ = mkdtemp(pattern);
        store_ = std::make_unique<SqliteSaveStore>(dir_ / "save.db");
    }
    ~ScratchStore()
    {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    SqliteSaveStore& store() { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<SqliteSaveStore> store_;
};

// The gold batch: one int64 under one key, rewritten again and again.
void BM_SaveInt64(benchmark::State& state)
{
    ScratchStore scratch;
    int64_t gold = 500;
    for (auto _ : state) {
        if (!scratch.store().save("USER_DATA_GOLD", gold++))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveInt64);

// A table's upgrade levels (8) or a longer per-table list, written whole as the game does.
void BM_SaveInt32Array(benchmark::State& state)
{
    ScratchStore scratch;
    std::vector<int32_t> levels(static_cast<std::size_t>(state.range(0)), 1);
    for (auto _ : state) {
        ++levels[0];
        if (!scratch.store().save("TABLE_LEVELS_1", levels))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(sizeof(int32_t)));
}
BENCHMARK(BM_SaveInt32Array)->Arg(8)->Arg(64)->Arg(512);
}

BENCHMARK_MAIN();

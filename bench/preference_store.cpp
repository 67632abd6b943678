// Cost of writing the 26 rows of a first start to a profile file: one synced
// commit per row against one batch (a single transaction and fsync). Each
// iteration writes into a fresh file in the system's temporary folder, so the
// figures include the real fsync of that disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr int kRows = 26;  // the first-run defaults

void WriteRows(PreferenceStore& store) {
  store.DeleteAll();
  for (int row = 0; row < kRows; ++row) store.SetInt("Row" + std::to_string(row), row);
}

void FirstRunRows(benchmark::State& state, bool batched) {
  engine::Log::SetEcho(false);
  const fs::path dir = fs::temp_directory_path() / ("strikeline-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    auto store = PreferenceStore::Open((dir / "profile.db").string());
    state.ResumeTiming();
    if (batched) {
      PreferenceStore::Batch batch(*store);
      WriteRows(*store);
      batch.Commit();
    } else {
      WriteRows(*store);
    }
  }
  fs::remove_all(dir);
}

void BM_FirstRunRowsOneCommitEach(benchmark::State& state) { FirstRunRows(state, false); }
void BM_FirstRunRowsOneBatch(benchmark::State& state) { FirstRunRows(state, true); }

BENCHMARK(BM_FirstRunRowsOneCommitEach)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FirstRunRowsOneBatch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

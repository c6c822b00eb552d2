// The boot road of the shipped data/, with every library's types registered as quib registers them. Built
// into bench_game_framework, whose main gives every run a fresh data directory.
#include <benchmark/benchmark.h>

#include "bench/headless_boot.h"

namespace {

/// One headless boot of the real data, from a fresh engine to the title place (current place set).
void BM_BootToTitle(benchmark::State& state) {
  int frames = 0;
  int errors = 0;
  {
    bench::QuietLog log;
    for (auto _ : state) {
      bench::HeadlessGame game;
      frames = game.BootToTitle();
      if (frames < 0) break;
    }
    errors = log.errors();
  }
  if (frames < 0) {
    state.SkipWithError("the boot did not reach the title place");
    return;
  }
  if (errors > 0) state.SkipWithError("the boot logged an error line");
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond);

}  // namespace

// Engine core benchmarks. Read figures with --benchmark_filter=BM_<Name> --benchmark_format=json.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/engine.h"

namespace {

/// A component with a little per-frame work, so the figure is the dispatch and not an empty loop.
class Spinner final : public engine::Component {
public:
  void Update() override { m_angle += 0.5f; }
  float m_angle = 0.0f;
};

/// One frame of 10,000 Update calls: ten components on each of 1,000 objects.
static void BM_UpdateDispatch(benchmark::State& state) {
  engine::Engine engine;
  constexpr int OBJECTS = 1000;
  constexpr int PER_OBJECT = 10;
  for (int i = 0; i < OBJECTS; ++i) {
    engine::SceneObject& o = engine.CreateObject("Spinner");
    for (int j = 0; j < PER_OBJECT; ++j) o.AddComponent<Spinner>();
  }
  engine.Frame(1.0 / 60.0);   // Start pass done outside the timed loop
  std::chrono::nanoseconds spent{0};
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine.Frame(1.0 / 60.0);
    spent += std::chrono::steady_clock::now() - begin;
  }
  const double components = double(OBJECTS) * PER_OBJECT;
  state.counters["ns_per_component"] = double(spent.count()) / (double(state.iterations()) * components);
}
BENCHMARK(BM_UpdateDispatch);

}  // namespace

BENCHMARK_MAIN();

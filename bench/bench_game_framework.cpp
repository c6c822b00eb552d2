// Framework benchmarks. Read figures with --benchmark_filter=BM_<Name> --benchmark_format=json.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/fresh_data_dir_main.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "framework/transitions/timed_transition_base.h"
#include "framework/transitions/transition_runner.h"

namespace {

using bench::g_allocations;
using bench::g_counting;

/// A pause listener with the little work a real one does: it keeps the state it was told.
class PauseListener final : public engine::Component {
public:
  void OnPause(const game::PauseEvent& e) { m_paused = e.paused(); }
  bool m_paused = false;
};

/// One PauseEvent raised to 40 component listeners, none of which changes the subscriptions.
static void BM_RaisePauseEvent_40(benchmark::State& state) {
  engine::Engine engine;
  game::EventBus& bus = game::EventBus::instance();
  std::vector<PauseListener*> listeners;
  for (int i = 0; i < 40; ++i) {
    PauseListener& l = engine::SceneObject::Create("Listener").AddComponent<PauseListener>();
    bus.AddListener(l, &PauseListener::OnPause);
    listeners.push_back(&l);
  }
  const game::PauseEvent event(true, false, "PauseMenu");
  long long raises = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    bus.Raise(event);
    ++raises;
  }
  g_counting = false;
  benchmark::DoNotOptimize(listeners.front()->m_paused);
  state.counters["allocs_per_raise"] = double(g_allocations.load()) / double(raises > 0 ? raises : 1);
  state.counters["listeners"] = 40;
}
BENCHMARK(BM_RaisePauseEvent_40);

/// A timed transition that does nothing with its progress, so the pass measures the runner alone.
class IdleTransition final : public game::TimedTransitionBase {
protected:
  void SetDisplayPctComplete(float) override {}
};

/// One runner pass over 1,000 running timed transitions, none finishing.
static void BM_TransitionRunner_1000(benchmark::State& state) {
  engine::Engine engine;
  std::vector<std::shared_ptr<IdleTransition>> held;
  for (int i = 0; i < 1000; ++i) {
    auto t = std::make_shared<IdleTransition>();
    t->SetDur(1e9f);
    t->StartTransition(0.0f, true);
    held.push_back(t);
  }
  game::EngineUpdateTransitionRunner* runner = game::TransitionRunner::Existing();
  float time = 0.0f;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    time += 1.0f / 60.0f;
    runner->RunPass(time, 1.0f / 60.0f);
  }
  g_counting = false;
  state.counters["allocs_per_pass"] = double(g_allocations.load()) / double(state.iterations());
  state.counters["running"] = double(runner->RunningCount());
}
BENCHMARK(BM_TransitionRunner_1000);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksInAFreshDataDir(argc, argv); }

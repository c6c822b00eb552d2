// State-machine runtime: the per-frame cost of machines sitting in a state.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/graph_library.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/register_fsm_types.h"

namespace {

using namespace engine::fsm;

/// A trivial frame hook: counts its own frames.
class TickAction : public Action {
public:
  void OnUpdate() override { ++m_frames; }
  int m_frames = 0;
};

/// A state that stays idle: an action without tick hooks costs nothing per frame.
constexpr const char* GRAPH = R"({"start": "Run", "globals": {"death": "Run"}, "states": [
    {"name": "Run", "actions": [{"type": "Tick"}, {"type": "Tick"}, {"type": "Tick"}], "on": {"hit": "Run"}}]})";

/// 1,000 machines, each in a state of three actions with a trivial frame hook, stepped one frame
/// (the frame tick and the late tick) per iteration.
void BM_FsmStep_1000(benchmark::State& state) {
  engine::TypeRegistry registry;
  registry.AddAction<TickAction>("Tick");
  GraphLibrary library("/nonexistent", registry);
  const Graph& graph = library.AddFromText("bench", GRAPH);
  std::vector<std::unique_ptr<Machine>> machines;
  for (int i = 0; i < 1000; ++i) {
    machines.push_back(std::make_unique<Machine>(graph, nullptr));
    machines.back()->Prepare();
    machines.back()->Run(false);
    machines.back()->RunTick(Tick::Frame);   // enter the start state outside the timed loop
  }
  for (auto _ : state) {
    for (auto& m : machines) {
      m->RunTick(Tick::Frame);
      m->RunTick(Tick::Late);
    }
  }
  state.counters["machines"] = 1000;
}
BENCHMARK(BM_FsmStep_1000);

/// The same 1,000 machines as Fsm components on scene objects, through one whole engine frame.
void BM_FsmEngineFrame_1000(benchmark::State& state) {
  engine::Engine engine;
  engine::TypeRegistry& registry = engine.Service<engine::TypeRegistry>();
  engine::RegisterFsmTypes(registry);
  registry.AddAction<TickAction>("Tick");
  FsmRuntime::Current().Library().AddText("bench", GRAPH);
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject& o = engine.CreateObjectAsleep("m");
    o.AddComponent<engine::Fsm>().SetGraph("bench");
    engine.WakeTree(o);
  }
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FsmEngineFrame_1000);

/// One event round trip: sent from outside, matched and a self-transition taken at the next tick.
void BM_FsmEventSelfTransition(benchmark::State& state) {
  engine::TypeRegistry registry;
  registry.AddAction<TickAction>("Tick");
  GraphLibrary library("/nonexistent", registry);
  Machine m(library.AddFromText("bench", GRAPH), nullptr);
  m.Prepare();
  m.Run(false);
  m.RunTick(Tick::Frame);
  const EventName hit("hit");
  for (auto _ : state) {
    m.SendEvent(hit);
    m.RunTick(Tick::Frame);
  }
}
BENCHMARK(BM_FsmEventSelfTransition);

}  // namespace

BENCHMARK_MAIN();

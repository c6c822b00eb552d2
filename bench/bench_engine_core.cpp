// Engine core benchmarks. Read figures with --benchmark_filter=BM_<Name> --benchmark_format=json.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/named_operations.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"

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

/// The two components of every object of the 20-object template: a few fields and an internal reference each.
class BenchMover final : public engine::Component {
public:
  float m_speed = 1.0f;
  int m_steps = 0;
  std::string m_label;
  engine::Ref<engine::SceneObject> m_target;
  void Fields(engine::FieldSink& f) {
    f.Add("m_speed", m_speed);
    f.Add("m_steps", m_steps);
    f.Add("m_label", m_label);
    f.Add("m_target", m_target);
  }
};
class BenchHealth final : public engine::Component {
public:
  int m_max = 3;
  bool m_invincible = false;
  engine::Ref<BenchMover> m_mover;
  void Fields(engine::FieldSink& f) {
    f.Add("m_max", m_max);
    f.Add("m_invincible", m_invincible);
    f.Add("m_mover", m_mover);
  }
};

/// Three levels: a root, 4 children, 15 grandchildren; each mover aims at the root, each health at its mover.
nlohmann::json TemplateObject(int& nextId, int grandchildren) {
  const int id = nextId++;
  nlohmann::json o = {
      {"id", id},
      {"name", "Part" + std::to_string(id)},
      {"transform", {{"position", {id, 0.5, 0}}}},
      {"components",
       {{{"type", "BenchMover"}, {"fields", {{"m_speed", 2.5}, {"m_steps", id}, {"m_label", "part"}, {"m_target", {{"ref", 1}}}}}},
        {{"type", "BenchHealth"}, {"fields", {{"m_max", 5}, {"m_mover", {{"ref", id}, {"component", "BenchMover"}}}}}}}},
      {"children", nlohmann::json::array()},
  };
  for (int i = 0; i < grandchildren; ++i) o["children"].push_back(TemplateObject(nextId, 0));
  return o;
}

/// Instantiates and destroys the 20-object template once per iteration.
static void BM_InstantiateTemplate20(benchmark::State& state) {
  engine::Engine engine;
  engine::TypeRegistry& registry = engine.Service<engine::TypeRegistry>();
  registry.AddComponent<BenchMover>("BenchMover");
  registry.AddComponent<BenchHealth>("BenchHealth");

  int nextId = 1;
  nlohmann::json root = TemplateObject(nextId, 0);
  for (int child = 0; child < 4; ++child) root["children"].push_back(TemplateObject(nextId, child < 3 ? 4 : 3));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quib-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "templates/Part20.json") << nlohmann::json{{"object", root}}.dump();
  engine::ResourceCache cache(dir);
  const engine::AssetRef<engine::TemplateAsset> part = cache.LoadFile<engine::TemplateAsset>("templates/Part20.json");
  std::filesystem::remove_all(dir);
  if (!part || nextId != 21) {
    state.SkipWithError("the 20-object template did not load");
    return;
  }

  std::int64_t made = 0;
  for (auto _ : state) {
    engine::SceneObject* copy = engine::Instantiate(part);
    engine::DestroyNow(copy);
    if (++made % 256 == 0) {   // let the engine free what was destroyed, outside the timing
      state.PauseTiming();
      engine.Frame(1.0 / 60.0);
      state.ResumeTiming();
    }
  }
  state.counters["objects_per_s"] = benchmark::Counter(double(made) * 20.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiateTemplate20);

/// A door whose operations clip events call by name.
class Door final : public engine::Component {
public:
  void Open() { ++m_opened; }
  int m_opened = 0;
};

/// Clip-event lookups by (class, name) in a table of 64 operations, names past the short-string size as
/// the game's are. Each lookup is what one clip event or UI callback costs before the call itself.
static void BM_NamedOperationFind(benchmark::State& state) {
  engine::TypeRegistry registry;
  std::vector<std::string> names;
  for (int i = 0; i < 64; ++i) names.push_back("OnAnimationEventNumber" + std::to_string(i));
  for (const std::string& name : names) engine::RegisterOperation<Door>(registry, name, &Door::Open);
  std::vector<std::string_view> asked(names.begin(), names.end());
  std::size_t found = 0;
  for (auto _ : state) {
    for (std::string_view name : asked) found += engine::FindOperation(registry, typeid(Door), name) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.counters["lookups_per_s"] =
      benchmark::Counter(double(state.iterations()) * double(asked.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NamedOperationFind);

}  // namespace

BENCHMARK_MAIN();

// Benchmarks of the enemies: one physics step of a room of walking shipped enemies (beetles and truffle
// pigs from their templates and graphs) with the hero standing among them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>
#include <string>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/register_core_base_types.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "core/register_core_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/register_hero_types.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_stat_service.h"
#include "enemies/register_enemies_types.h"
#include "engine/core/resources/text_asset.h"
#include "objects/register_objects_types.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/core/base/save_stub.h"
#include "tests/presentation/content_types.h"

namespace {

// Built from this source file's own path: the first parent_path drops the file name, the second
// drops bench, and data is looked up beside it. The source tree must therefore still be where it
// was compiled when the benchmark runs.
const std::string DATA = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();

// An empty inventory: each quantity is 0 and adding changes nothing, so no owned item alters the
// hero or the enemies during the measurement.
struct Items final : engine::Component, game::IInventoryService {
  int GetQuantity(std::string_view) const override { return 0; }
  void AddItem(std::string_view) override {}
  void AddItem(std::string_view, int, bool) override {}
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return "none"; }
};

/// One active room over the whole test room: the ledge probe looks for ledges only inside it.
struct Universe final : engine::Component, game::IUniverse, game::IPixelRoom {
  // The object is its own room, so one component answers both interfaces. The const_cast is needed
  // because this const method must hand out a non-const pointer.
  game::IPixelRoom* activeRoom() const override { return const_cast<Universe*>(this); }
  const std::vector<engine::Ref<game::IMovingPlatform>>& movingPlatforms() override { return platforms; }
  // Centre and size: x runs from -1 to 65 and y from -1 to 19, so the one-tile-thick floor and end
  // walls lie inside the room too.
  engine::Bounds bounds() const override { return {{32, 9, 0}, {66, 20, 1}}; }
  std::vector<engine::Ref<game::IMovingPlatform>> platforms;
};

// Registered as an input source only while enabled. Nothing in this benchmark writes held, so it
// stays 0 and the hero keeps standing where he was placed.
struct Buttons final : engine::Component, game::IInputSource {
  void OnEnable() override { game::ButtonInput::RegisterInputSource(*this); }
  void OnDisable() override { game::ButtonInput::UnregisterInputSource(*this); }
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

// The position is the box's middle, so a unit tile centred at y -0.5 has its top face at y 0, the
// height the hero and the enemies are placed against.
void Solid(engine::Engine& e, engine::Vec3 centre, engine::Vec3 size) {
  engine::SceneObject& o = e.CreateObject("tile");
  o.GetTransform().SetPosition(centre);
  o.SetLayer(10);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
}

// A file that can't be opened gives an empty string, not an error, so a wrong path only shows up
// later, where the text is used.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// 15 beetles and 15 truffle pigs from their shipped templates and graphs, walking on the floor of a
/// 64 x 18 tile room (walls at both ends, a row of ledge platforms above), with the shipped hero standing
/// at (10, 0) out of the pigs' sight.
struct EnemyRoom {
  // Order matters here: types, graphs and services are set up first, then the room, then the hero
  // and last the enemies. If a template can't be instantiated the constructor returns early,
  // leaving quib null or enemies short, and the caller has to check both.
  EnemyRoom() {
    e.App().GetState().contentPath = DATA;
    engine::TypeRegistry& registry = e.Service<engine::TypeRegistry>();
    game::test::RegisterContentTypes(registry);
    engine::RegisterFsmTypes(registry);
    game::RegisterCoreBaseTypes(registry);
    game::RegisterCoreTypes(registry);
    game::RegisterHeroTypes(registry);
    game::RegisterObjectsTypes(registry);
    game::RegisterEnemiesTypes(registry);
    engine::fsm::GraphLibrary& graphs = engine::fsm::FsmRuntime::Current().Library();
    // Each name serves both as the library key and as the file name under data/graphs.
    for (const char* graph : {"hero", "enemy_beetle_brow", "enemy_truffle_pig"})
      graphs.AddText(graph, ReadFile(DATA + "/graphs/" + graph + ".json"));
    engine::Physics::SetGravity({0, -20, 0});

    engine::SceneObject& services = e.CreateObject("Services");
    game::ServiceLocator& locator = services.AddComponent<game::ServiceLocator>();
    engine::SceneObject& save = engine::SceneObject::Create("Save", &services);
    // Level 1 is the smallest form, half a unit from middle to feet; the hero's spawn height below
    // depends on it.
    save.AddComponent<game::test::SaveStub>().quib = game::QuibData{1, 3};
    locator.RegisterService<game::ISaveService>(save.AddComponent<game::GenericMBServiceRegistration<game::ISaveService>>());
    engine::SceneObject& items = engine::SceneObject::Create("Items", &services);
    items.AddComponent<Items>();
    locator.RegisterService<game::IInventoryService>(
        items.AddComponent<game::GenericMBServiceRegistration<game::IInventoryService>>());
    engine::SceneObject& stats = engine::SceneObject::Create("NpcStats", &services);
    // The table is read directly and wrapped by hand, so its path has to be set explicitly as
    // well.
    auto table = std::make_shared<engine::TextAsset>(ReadFile(DATA + "/resources/tables/npc_stats.json"));
    table->SetPath("resources/tables/npc_stats.json");
    stats.AddComponent<game::NpcStatService>().m_defaultNpcStats = engine::AssetRef<engine::TextAsset>(table);
    locator.RegisterService<game::NpcStatService>(stats.AddComponent<game::NpcStatServiceRegistration>());
    e.CreateObject("GameplayManager").AddComponent<game::test::PauseStateStub>();
    e.CreateObject("Universe").AddComponent<Universe>();
    e.CreateObject("Buttons").AddComponent<Buttons>();

    for (int x = 0; x < 64; ++x) Solid(e, {float(x) + 0.5f, -0.5f, 0}, {1, 1, 1});
    for (int y = 0; y < 18; ++y) {
      Solid(e, {-0.5f, float(y) + 0.5f, 0}, {1, 1, 1});
      Solid(e, {64.5f, float(y) + 0.5f, 0}, {1, 1, 1});
    }
    // Seven platforms, at x 4, 12 and so on to 52, each 3 wide with its underside at y 4.75, well
    // above the walkers.
    for (int x = 4; x < 60; x += 8) Solid(e, {float(x), 5.0f, 0}, {3, 0.5f, 1});

    e.App().GetState().contentPath = DATA;
    auto& cache = *engine::ResourceCache::Current();
    // The height is the 0.5 half height of the level 1 form plus a gap of 0.0225 over the floor,
    // so he doesn't start sunk into it.
    engine::SceneObject* hero =
        engine::Instantiate(cache.LoadFile<engine::TemplateAsset>("templates/hero/quib.json"), {10, 0.5225f, 0}, engine::Quat{});
    quib = hero != nullptr ? hero->GetComponent<game::Quib>() : nullptr;
    if (quib == nullptr) return;
    quib->Init();
    for (int i = 0; i < 30; ++i) {
      const bool beetle = i % 2 == 0;
      const auto asset = cache.LoadFile<engine::TemplateAsset>(beetle ? "templates/enemies/BeetleBrow.json"
                                                                      : "templates/enemies/TrufflePig.json");
      // Enemies stand 1.5 apart from x 18 to 18 + 1.5 * 29 = 61.5: the nearest is 8 units from the
      // hero and the last is still short of the wall face at x 64.
      const float x = 18.0f + 1.5f * float(i);
      engine::SceneObject* copy = engine::Instantiate(asset, {x, beetle ? 0.31f : 0.46f, 0}, engine::Quat{});
      game::Npc* npc = copy != nullptr ? copy->GetComponent<game::Npc>() : nullptr;
      if (npc == nullptr) return;
      npc->OnInit(nullptr);
      enemies.push_back(npc);
    }
    // Ten untimed steps let everything settle on the floor and keep first-frame work out of the
    // figures.
    for (int i = 0; i < 10; ++i) e.Frame(engine::Time::fixedDeltaTime());
  }

  // Declared first so that it exists before the constructor body runs and is destroyed last. The
  // pointers below don't own their objects, which live in this engine's scene.
  engine::Engine e;
  game::Quib* quib = nullptr;
  std::vector<game::Npc*> enemies;
};

// One engine frame holding one physics step with 30 walking enemies: their machines' frame and step
// hooks, the gate, the walkers' probes and each box controller's move.
void BM_EnemyStep_30(benchmark::State& state) {
  EnemyRoom room;
  // A partly built room would give a figure that looks fast but measures less work, so anything
  // short of the hero and all 30 enemies is reported as an error.
  if (room.quib == nullptr || room.enemies.size() != 30) {
    state.SkipWithError("no hero or enemy template");
    return;
  }
  // Advancing each frame by exactly the fixed step makes one iteration hold one physics step.
  const double step = engine::Time::fixedDeltaTime();
  long long steps = 0;
  for (auto _ : state) {
    room.e.Frame(step);
    ++steps;
  }
  state.counters["enemies"] = double(room.enemies.size());
  state.counters["steps_per_s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnemyStep_30);

}  // namespace

BENCHMARK_MAIN();

// Benchmarks of the hero: one physics step of the shipped hero (his machine's hooks, the movement
// controller and the box controller's move) walking, jumping and falling in a 64 x 18 tile room.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/register_core_base_types.h"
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
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/core/base/save_stub.h"
#include "tests/presentation/content_types.h"

namespace {

const std::string DATA = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();

struct Items final : engine::Component, game::IInventoryService {
  int GetQuantity(std::string_view) const override { return 0; }
  void AddItem(std::string_view) override {}
  void AddItem(std::string_view, int, bool) override {}
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return "none"; }
};

struct Buttons final : engine::Component, game::IInputSource {
  void OnEnable() override { game::ButtonInput::RegisterInputSource(*this); }
  void OnDisable() override { game::ButtonInput::UnregisterInputSource(*this); }
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

void Solid(engine::Engine& e, engine::Vec3 centre, engine::Vec3 size) {
  engine::SceneObject& o = e.CreateObject("tile");
  o.GetTransform().SetPosition(centre);
  o.SetLayer(10);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_HeroPhysicsStep(benchmark::State& state) {
  engine::Engine e;
  e.App().GetState().contentPath = DATA;
  engine::TypeRegistry& registry = e.Service<engine::TypeRegistry>();
  game::test::RegisterContentTypes(registry);
  engine::RegisterFsmTypes(registry);
  game::RegisterCoreBaseTypes(registry);
  game::RegisterCoreTypes(registry);
  game::RegisterHeroTypes(registry);
  engine::fsm::FsmRuntime::Current().Library().AddText("hero", ReadFile(DATA + "/graphs/hero.json"));
  engine::Physics::SetGravity({0, -20, 0});

  engine::SceneObject& services = e.CreateObject("Services");
  game::ServiceLocator& locator = services.AddComponent<game::ServiceLocator>();
  engine::SceneObject& save = engine::SceneObject::Create("Save", &services);
  save.AddComponent<game::test::SaveStub>().quib = game::QuibData{1, 3};
  locator.RegisterService<game::ISaveService>(save.AddComponent<game::GenericMBServiceRegistration<game::ISaveService>>());
  engine::SceneObject& items = engine::SceneObject::Create("Items", &services);
  items.AddComponent<Items>();
  locator.RegisterService<game::IInventoryService>(
      items.AddComponent<game::GenericMBServiceRegistration<game::IInventoryService>>());
  e.CreateObject("GameplayManager").AddComponent<game::test::PauseStateStub>();
  Buttons& buttons = e.CreateObject("Buttons").AddComponent<Buttons>();

  // The room: a 64-tile floor, walls 18 tiles high at both ends, a ledge row of platforms.
  int colliders = 0;
  for (int x = 0; x < 64; ++x, ++colliders) Solid(e, {float(x) + 0.5f, -0.5f, 0}, {1, 1, 1});
  for (int y = 0; y < 18; ++y, colliders += 2) {
    Solid(e, {-0.5f, float(y) + 0.5f, 0}, {1, 1, 1});
    Solid(e, {64.5f, float(y) + 0.5f, 0}, {1, 1, 1});
  }
  for (int x = 4; x < 60; x += 8, ++colliders) Solid(e, {float(x), 5.0f, 0}, {3, 0.5f, 1});

  const engine::AssetRef<engine::TemplateAsset> asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib.json");
  engine::SceneObject* hero = engine::Instantiate(asset, {10, 0.5225f, 0}, engine::Quat{});
  game::Quib* quib = hero != nullptr ? hero->GetComponent<game::Quib>() : nullptr;
  if (quib == nullptr) {
    state.SkipWithError("no hero template");
    return;
  }
  quib->Init();
  const double step = engine::Time::fixedDeltaTime();
  for (int i = 0; i < 10; ++i) e.Frame(step);

  game::BaseController& controller = *quib->quibMovementController()->controller();
  bool right = true;
  long long steps = 0;
  double travelled = 0.0;
  float lastX = controller.position().x;
  for (auto _ : state) {
    const float x = controller.position().x;
    travelled += std::fabs(double(x - lastX));
    lastX = x;
    if ((right && x > 58.0f) || (!right && x < 6.0f)) right = !right;
    std::uint32_t held = game::Bits(right ? game::ButtonCode::Right : game::ButtonCode::Left);
    if (steps % 90 < 30) held |= game::Bits(game::ButtonCode::Jump);   // jump, rise, fall, land
    buttons.held = held;
    e.Frame(step);   // one frame of exactly one physics step
    ++steps;
  }
  state.counters["colliders"] = colliders;
  state.counters["units_walked_per_step"] = travelled / double(steps > 0 ? steps : 1);   // 0 would mean stuck
  state.counters["steps_per_s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeroPhysicsStep);

}  // namespace

BENCHMARK_MAIN();

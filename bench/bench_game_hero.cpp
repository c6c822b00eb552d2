// Benchmarks of the hero: one physics step of the shipped hero (his machine's hooks, the movement
// controller and the box controller's move) walking, jumping and falling in a 64 x 18 tile room, and
// falling beside a wall with the wall and ledge probes running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bench/hero_room_parts.h"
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
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/core/base/save_stub.h"
#include "tests/presentation/content_types.h"

namespace {

using namespace bench::hero_room;

/// The shipped hero of form `level` standing at (10, 0) in a 64 x 18 tile room: a floor, walls 18 tiles
/// high at both ends, a row of ledge platforms and, with `wallStep`, a wall 14 tiles high at x 40 whose
/// top is a ledge.
struct HeroRoom {
  HeroRoom(int level, bool wallStep) {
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
    save.AddComponent<game::test::SaveStub>().quib = game::QuibData{level, 3};
    locator.RegisterService<game::ISaveService>(save.AddComponent<game::GenericMBServiceRegistration<game::ISaveService>>());
    engine::SceneObject& items = engine::SceneObject::Create("Items", &services);
    items.AddComponent<Items>();
    locator.RegisterService<game::IInventoryService>(
        items.AddComponent<game::GenericMBServiceRegistration<game::IInventoryService>>());
    e.CreateObject("GameplayManager").AddComponent<game::test::PauseStateStub>();
    e.CreateObject("Universe").AddComponent<Universe>();
    buttons = &e.CreateObject("Buttons").AddComponent<Buttons>();

    for (int x = 0; x < 64; ++x, ++colliders) Solid(e, {float(x) + 0.5f, -0.5f, 0}, {1, 1, 1});
    for (int y = 0; y < 18; ++y, colliders += 2) {
      Solid(e, {-0.5f, float(y) + 0.5f, 0}, {1, 1, 1});
      Solid(e, {64.5f, float(y) + 0.5f, 0}, {1, 1, 1});
    }
    for (int x = 4; x < 60; x += 8, ++colliders) Solid(e, {float(x), 5.0f, 0}, {3, 0.5f, 1});
    if (wallStep)
      for (int y = 0; y < 14; ++y, ++colliders) Solid(e, {40.5f, float(y) + 0.5f, 0}, {1, 1, 1});

    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib.json");
    const float half[] = {0.5f, 0.75f, 1.0f};
    engine::SceneObject* hero = engine::Instantiate(asset, {10, half[level - 1] + 0.0225f, 0}, engine::Quat{});
    quib = hero != nullptr ? hero->GetComponent<game::Quib>() : nullptr;
    if (quib == nullptr) return;
    quib->Init();
    for (int i = 0; i < 10; ++i) e.Frame(engine::Time::fixedDeltaTime());
  }

  engine::Engine e;
  Buttons* buttons = nullptr;
  game::Quib* quib = nullptr;
  int colliders = 0;
};

void BM_HeroPhysicsStep(benchmark::State& state) {
  HeroRoom room(1, false);
  game::Quib* quib = room.quib;
  engine::Engine& e = room.e;
  Buttons& buttons = *room.buttons;
  const int colliders = room.colliders;
  if (quib == nullptr) {
    state.SkipWithError("no hero template");
    return;
  }
  const double step = engine::Time::fixedDeltaTime();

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

// The Agile hero falling beside the tall wall step, 0.1 from it, below its ledge: every step runs the
// ledge probe, the slide probe and, with Jump pressed every other step, the wall-jump probe, which finds
// the wall behind him. He is put back up whenever he nears the floor or has jumped off.
void BM_HeroPhysicsStepWallProbes(benchmark::State& state) {
  HeroRoom room(2, true);
  if (room.quib == nullptr) {
    state.SkipWithError("no hero template");
    return;
  }
  game::QuibMovementController& movement = *room.quib->quibMovementController();
  game::BaseController& controller = *movement.controller();
  const float x = 40.0f - controller.width() * 0.5f - 0.1f;
  const auto lift = [&] {
    controller.SetPosition({x, 11.0f});
    room.quib->GetTransform().SetPosition({x, 11.0f, 0});
    movement.baseVelocity = {0.0f, -1.0f};
    movement.facingRight = true;
    movement.Idle();
  };
  lift();
  const double step = engine::Time::fixedDeltaTime();
  long long steps = 0;
  for (auto _ : state) {
    if (controller.position().y < 4.0f || std::fabs(controller.position().x - x) > 0.5f) lift();
    room.buttons->held = steps % 2 == 0 ? game::Bits(game::ButtonCode::Jump) : 0;
    room.e.Frame(step);
    ++steps;
  }
  state.counters["colliders"] = room.colliders;
}
BENCHMARK(BM_HeroPhysicsStepWallProbes);

}  // namespace

BENCHMARK_MAIN();

// Benchmarks of the gameplay core: the character controller's step move and its push-outs.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

using bench::g_allocations;
using bench::g_counting;

engine::BoxCollider& Solid(engine::Engine& e, const char* name, engine::Vec3 centre, engine::Vec3 size, float degrees = 0) {
  engine::SceneObject& o = e.CreateObject(name);
  o.GetTransform().SetPosition(centre);
  if (degrees != 0) o.GetTransform().SetRotation(engine::Quat::Euler(0, 0, degrees));
  o.SetLayer(10);
  engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  return box;
}

/// 300 static boxes: 200 floor tiles, 20 wall pieces at the ends, 60 floating platforms, 20 slopes.
int BuildRoom(engine::Engine& e) {
  int count = 0;
  for (int i = 0; i < 200; ++i, ++count) Solid(e, "tile", {-100.0f + float(i) + 0.5f, -0.5f, 0}, {1, 1, 1});
  for (int i = 0; i < 10; ++i, count += 2) {
    Solid(e, "wall", {-100.5f, 0.5f + float(i), 0}, {1, 1, 1});
    Solid(e, "wall", {100.5f, 0.5f + float(i), 0}, {1, 1, 1});
  }
  for (int i = 0; i < 60; ++i, ++count) Solid(e, "platform", {-90.0f + float(i) * 3.0f, 3.0f + float(i % 3), 0}, {2, 0.25f, 1});
  for (int i = 0; i < 20; ++i, ++count) Solid(e, "slope", {-95.0f + float(i) * 10.0f, 6.0f, 0}, {3, 0.3f, 1}, i % 2 ? 30.0f : -30.0f);
  return count;
}

/// The hero's controller standing in a room of 300 colliders, after one frame, as a level has it.
struct HeroInRoom {
  engine::Engine e;
  int colliders = 0;
  game::RigidbodySkinnedBoxController* controller = nullptr;

  HeroInRoom() {
    engine::Physics::SetGravity({0, -20, 0});
    colliders = BuildRoom(e);
    engine::SceneObject& hero = e.CreateObject("hero");
    hero.SetLayer(20);
    hero.GetTransform().SetPosition({-50, 2, 0});
    engine::BoxCollider& box = hero.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    engine::Rigidbody& body = hero.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    controller = &hero.AddComponent<game::RigidbodySkinnedBoxController>();
    controller->SetAllowSteps(true);
    e.Frame(1.0 / 60.0);
  }
};

/// Starts counting allocations at construction and writes the per-operation figure at the end.
struct AllocationCount {
  benchmark::State& state;
  const char* counter;
  long long operations = 0;
  AllocationCount(benchmark::State& s, const char* name) : state(s), counter(name) {
    g_allocations = 0;
    g_counting = true;
  }
  ~AllocationCount() {
    g_counting = false;
    state.counters[counter] = double(g_allocations.load()) / double(operations > 0 ? operations : 1);
  }
};

void BM_ControllerMove_300(benchmark::State& state) {
  HeroInRoom room;
  game::RigidbodySkinnedBoxController& controller = *room.controller;
  const float dt = 0.02f;
  engine::Vec2 velocity{5, -5};  // walking and falling: gravity keeps pressing it to the floor
  // The first frame ran no physics step, so the first query would build all 301 shapes; build them
  // here, outside the count, as any running game has long done.
  controller.Move(velocity * dt);
  long long moves = 0;
  {
    AllocationCount count(state, "allocs_per_move");
    for (auto _ : state) {
      controller.Move(velocity * dt);
      const float x = controller.position().x;
      if ((x > 90 && velocity.x > 0) || (x < -90 && velocity.x < 0)) velocity.x = -velocity.x;
      ++moves;
    }
    count.operations = moves;
  }
  state.counters["colliders"] = room.colliders;
  state.counters["moves_per_s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ControllerMove_300);

/// The four push-outs of a hero sunk a little into the floor and the right wall, put back each time.
void BM_ControllerUnstick_300(benchmark::State& state) {
  HeroInRoom room;
  game::RigidbodySkinnedBoxController& controller = *room.controller;
  const engine::Vec2 sunk{100.0f - 0.5f - 0.01f, 0.5f - 0.01f};  // the wall's face is x = 100, the floor's y = 0
  controller.SetPosition(sunk);
  controller.Unstick();  // builds the query shapes, outside the count
  long long pushes = 0;
  {
    AllocationCount count(state, "allocs_per_unstick");
    for (auto _ : state) {
      controller.SetPosition(sunk);
      controller.Unstick();
      ++pushes;
    }
    count.operations = pushes;
  }
  state.counters["unsticks_per_s"] = benchmark::Counter(double(pushes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ControllerUnstick_300);

}  // namespace

BENCHMARK_MAIN();

// Level objects: the moving platforms' and the weighted tile maps' share of each physics step, and the
// hardening of a lava lake.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_count.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "objects/liquids/lava.h"
#include "objects/liquids/water_ball.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/moving_platform_carry.h"
#include "objects/tiles/weighted_tilemap.h"
#include "hero/quib.h"
#include "engine/sprite/tile_map.h"

namespace {

using bench::g_allocations;
using bench::g_counting;

struct Hero final : engine::Component, game::IQuib {
  game::ICharacterController* controller = nullptr;
  game::ICharacterController* characterController() const override { return controller; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

game::MovingPlatform& Platform(engine::Engine& e, engine::Vec3 centre) {
  engine::SceneObject& o = e.CreateObject("platform");
  o.SetLayer(16);
  o.GetTransform().SetPosition(centre);
  o.AddComponent<engine::BoxCollider>().SetSize({3, 0.5f, 1});
  return o.AddComponent<game::MovingPlatform>();
}

/// 100 idle platforms in a row and one ridden by the hero's box controller, after the first frame.
void BM_PlatformPhases_1Of100(benchmark::State& state) {
  engine::Engine e;
  engine::Physics::SetGravity({0, -20, 0});
  engine::SceneObject& hero = e.CreateObject("Quib");
  hero.SetLayer(20);
  hero.GetTransform().SetPosition({0, 20.25f + 0.5f + 0.0225f, 0});
  engine::BoxCollider& box = hero.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  engine::Rigidbody& body = hero.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& controller = hero.AddComponent<game::RigidbodySkinnedBoxController>();
  hero.AddComponent<Hero>().controller = &controller;
  for (int i = 0; i < 100; ++i) Platform(e, {10.0f + float(i) * 4.0f, 5.0f, 0});
  game::MovingPlatform& ridden = Platform(e, {0, 20, 0});
  e.Frame(1.0 / 60.0);
  ridden.HandleHit(hero);
  game::MovingPlatformCarry& carry = e.Service<game::MovingPlatformCarry>();
  ridden.EarlyFixedUpdate();   // the first probe builds the query shapes, as a running game long has

  int step = carry.lastMovedFixedFrameCount();
  long long steps = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    ridden.EarlyFixedUpdate();
    carry.Report(&ridden, {0.0f, 0.0f});   // the platform's own hook: a platform at rest
    carry.Carry(++step);
    ++steps;
  }
  g_counting = false;
  state.counters["allocs_per_step"] = double(g_allocations.load()) / double(steps > 0 ? steps : 1);
  state.counters["riders"] = double(ridden.charactersOnPlatform().size());
}
BENCHMARK(BM_PlatformPhases_1Of100);

/// One physics step of a 4 x 1 weighted tile map with 50 enabled box controllers in the registry: two
/// standing on it, the rest about the room, one of them the hero's (a bare hero, found once as in play).
void BM_WeightedTilemapStep_50(benchmark::State& state) {
  engine::Engine e;
  engine::Physics::SetGravity({0, -20, 0});
  engine::SceneObject& root = e.CreateObject("Weighted");
  engine::SceneObject& mapObject = e.CreateObject("Map", &root);
  mapObject.GetTransform().SetPosition({0, 5, 0});
  engine::TileMap& map = mapObject.AddComponent<engine::TileMap>();
  engine::TileMapLayer ground;
  ground.name = "Ground";
  ground.rows = {"####"};
  map.SetLayers({ground});
  engine::SceneObject& top = e.CreateObject("Top", &root);
  top.GetTransform().SetPosition({0, 5, 0});
  engine::SceneObject& bottom = e.CreateObject("Bottom", &root);
  auto& weighted = root.AddComponent<game::WeightedTilemap>();
  weighted.m_tileMap = engine::Ref<engine::TileMap>(&map);
  weighted.m_topLocation = &top;
  weighted.m_bottomLocation = &bottom;
  for (int i = 0; i < 50; ++i) {
    const bool onMap = i < 2;
    engine::SceneObject& o = e.CreateObject("character");
    o.SetLayer(23);
    o.GetTransform().SetPosition({onMap ? float(i) : 10.0f + float(i) * 2.0f, onMap ? 6.0225f : 1.0f, 0});
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    o.AddComponent<game::RigidbodySkinnedBoxController>();
    if (i == 49) o.AddComponent<game::Quib>();
  }
  e.Frame(1.0 / 60.0);
  for (auto _ : state) weighted.FixedUpdate();
  state.counters["speed"] = weighted.speed();
}
BENCHMARK(BM_WeightedTilemapStep_50);
/// One water ball's hardening of a chain of 150 pools, each overlapping the next: the gathering of the
/// scene's lava, the joining and every pool's hardening with its timer started anew.
void BM_FloodFill_150(benchmark::State& state) {
  engine::Engine e;
  std::vector<game::Lava*> chain;
  for (int i = 0; i < 150; ++i) {
    engine::SceneObject& o = e.CreateObject("lava");
    o.GetTransform().SetPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
    o.AddComponent<engine::BoxCollider>();
    game::Lava& lava = o.AddComponent<game::Lava>();
    lava.OnInit(nullptr);
    chain.push_back(&lava);
  }
  e.Frame(0.02f);
  for (auto _ : state) game::WaterBall::SolidifyConnectedLava(*chain.front());
  int solid = 0;
  for (const game::Lava* lava : chain) solid += lava->isSolid() ? 1 : 0;
  state.counters["hardened"] = solid;
}
BENCHMARK(BM_FloodFill_150)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

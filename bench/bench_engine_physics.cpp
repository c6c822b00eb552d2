// Physics benchmarks: our exact nearest-hit ray query against Box2D's own tree ray cast over the
// same boxes, and one whole physics step of a busy room.
#include <benchmark/benchmark.h>

#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

// Centre, full width and height, and turn about z in degrees. The engine and raw tree benchmarks
// both build their scene from it.
struct BoxDesc {
  float x, y, w, h, degrees;
};
// MakeRays gives directions of length 1, so a cast length is in world units.
struct RayDesc {
  Vec3 origin, direction;
};

constexpr int BOX_COUNT = 2000;
constexpr int RAY_COUNT = 1024;
constexpr float RAY_LENGTH = 50.0f;

/// 2,000 boxes of sizes 0.5 to 4 in a 400 x 200 area, one in four turned; fixed seed.
std::vector<BoxDesc> MakeBoxes() {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 200.0f), size(0.5f, 4.0f), turn(0.0f, 90.0f);
  std::vector<BoxDesc> boxes;
  for (int i = 0; i < BOX_COUNT; ++i) {
    // A braced list is evaluated left to right, so the draws come in the order x, y, w, h.
    // Changing that order, or drawing a turn for each box, changes the whole scene after it.
    BoxDesc b{x(rng), y(rng), size(rng), size(rng), 0.0f};
    if (i % 4 == 0) b.degrees = turn(rng);
    boxes.push_back(b);
  }
  return boxes;
}

// Origins cover the same 400 x 200 area as the box centres and angles the full circle. The seed is
// fixed, so both benchmarks that call this cast the same 1,024 rays.
std::vector<RayDesc> MakeRays() {
  std::mt19937 rng(5678);
  std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 200.0f), angle(0.0f, 6.2831853f);
  std::vector<RayDesc> rays;
  for (int i = 0; i < RAY_COUNT; ++i) {
    const float a = angle(rng);
    rays.push_back({{x(rng), y(rng), 0.0f}, {std::cos(a), std::sin(a), 0.0f}});
  }
  return rays;
}

void BM_RayNearest_Engine(benchmark::State& state) {
  Engine engine;
  for (const BoxDesc& b : MakeBoxes()) {
    SceneObject& o = engine.CreateObject("box");
    o.GetTransform().SetPosition({b.x, b.y, 0.0f});
    o.GetTransform().SetEulerAngles({0.0f, 0.0f, b.degrees});
    o.AddComponent<BoxCollider>().SetSize({b.w, b.h, 1.0f});
  }
  const std::vector<RayDesc> rays = MakeRays();
  // Done before the loop, so the cost of this call is not counted in the ray figure.
  PhysicsWorld::Current().Sync();
  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const RayDesc& r : rays) {
      RaycastHit hit;
      // The result counts as 0 or 1, which makes hit_ratio the share of rays that hit. Compare it
      // with the raw tree's ratio to see whether the two benchmarks agree on the scene.
      hits += Physics::Raycast(r.origin, r.direction, hit, RAY_LENGTH);
      benchmark::DoNotOptimize(hit.distance);
    }
  }
  const double casts = double(state.iterations()) * double(rays.size());
  state.counters["rays_per_s"] = benchmark::Counter(casts, benchmark::Counter::kIsRate);
  state.counters["hit_ratio"] = double(hits) / casts;
}
BENCHMARK(BM_RayNearest_Engine);

/// Box2D alone: its tree, with a callback that casts against the polygon and keeps the nearest.
struct RawNearest {
  const b2DynamicTree* tree;
  // A fraction of the ray, not a distance: 1 is the far end, and with a 50-unit ray 0.25 means
  // 12.5 units.
  float best = 1.0f;
  bool hit = false;
  // The tree calls this for each candidate box, and the value returned becomes the ray's new
  // maximum. After a hit at 0.4 later boxes are cast only up to 0.4, so best can be overwritten
  // without a comparison. Returning the unchanged maxFraction on a miss lets the search go on at
  // the same length.
  float RayCastCallback(const b2RayCastInput& input, int proxy) {
    const b2PolygonShape* shape = static_cast<const b2PolygonShape*>(tree->GetUserData(proxy));
    // Identity, because SetAsBox has already put each box's position and turn into its vertices.
    b2Transform identity;
    identity.SetIdentity();
    b2RayCastOutput out;
    if (!shape->RayCast(&out, input, identity, 0)) return input.maxFraction;
    hit = true;
    best = out.fraction;
    return out.fraction;
  }
};

void BM_RayNearest_RawTree(benchmark::State& state) {
  std::vector<std::unique_ptr<b2PolygonShape>> shapes;
  b2DynamicTree tree;
  for (const BoxDesc& b : MakeBoxes()) {
    auto shape = std::make_unique<b2PolygonShape>();
    // Box2D takes half sizes and radians: a width of 2 is passed as 1, and 90 degrees as about
    // 1.571.
    shape->SetAsBox(0.5f * b.w, 0.5f * b.h, b2Vec2(b.x, b.y), b.degrees * 3.14159265f / 180.0f);
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    shape->ComputeAABB(&box, identity, 0);
    // The tree keeps only a plain pointer, so the shapes vector must own each shape for as long as
    // the tree is queried. Moving the unique_ptr into it does not move the shape.
    tree.CreateProxy(box, shape.get());
    shapes.push_back(std::move(shape));
  }
  const std::vector<RayDesc> rays = MakeRays();
  std::int64_t hits = 0;
  for (auto _ : state) {
    for (const RayDesc& r : rays) {
      b2RayCastInput input;
      input.p1.Set(r.origin.x, r.origin.y);
      input.p2.Set(r.origin.x + r.direction.x * RAY_LENGTH, r.origin.y + r.direction.y * RAY_LENGTH);
      input.maxFraction = 1.0f;
      // A fresh callback for each ray, so no hit or fraction carries over from the one before.
      RawNearest callback{&tree};
      tree.RayCast(&callback, input);
      hits += callback.hit;
      benchmark::DoNotOptimize(callback.best);
    }
  }
  const double casts = double(state.iterations()) * double(rays.size());
  state.counters["rays_per_s"] = benchmark::Counter(casts, benchmark::Counter::kIsRate);
  state.counters["hit_ratio"] = double(hits) / casts;
}
BENCHMARK(BM_RayNearest_RawTree);

/// A character's probes: rays of 0.3 to 0.6 units from around a box that walks along a floor of
/// 2,000 tiles, its own trigger collider moved before each batch, as a controller moves between casts.
void BM_RayNearest_CharacterProbes(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < BOX_COUNT; ++i) {
    SceneObject& o = engine.CreateObject("tile");
    // Tile centres lie one unit apart, from x = 0.5 to 1999.5.
    o.GetTransform().SetPosition({float(i) + 0.5f, -0.5f, 0.0f});
    o.SetLayer(10);
    o.AddComponent<BoxCollider>();
  }
  SceneObject& walker = engine.CreateObject("walker");
  walker.SetLayer(20);
  walker.GetTransform().SetPosition({10.0f, 0.52f, 0.0f});
  walker.AddComponent<BoxCollider>().SetIsTrigger(true);
  PhysicsWorld::Current().Sync();
  // Holds only the tiles' layer, 10. The walker is on layer 20, so its own collider is left out of
  // the casts that start inside or beside it.
  constexpr std::uint32_t TERRAIN = 1u << 10;
  // Pairs of offset from the walker's centre and direction: three down, three right, three left.
  const Vec3 probes[][2] = {{{-0.5f, 0, 0}, {0, -1, 0}}, {{0, 0, 0}, {0, -1, 0}}, {{0.5f, 0, 0}, {0, -1, 0}},
                            {{0, 0.5f, 0}, {1, 0, 0}},   {{0, 0, 0}, {1, 0, 0}},  {{0, -0.4f, 0}, {1, 0, 0}},
                            {{0, 0.5f, 0}, {-1, 0, 0}},  {{0, 0, 0}, {-1, 0, 0}}, {{0, -0.4f, 0}, {-1, 0, 0}}};
  std::int64_t hits = 0, casts = 0;
  float x = 10.0f, dx = 0.1f;
  for (auto _ : state) {
    x += dx;
    // Turns back once x passes 1990 or drops below 10, so the walker stays over the floor,
    // overshooting by at most about one step of 0.1.
    if (x > float(BOX_COUNT) - 10.0f || x < 10.0f) dx = -dx;
    walker.GetTransform().SetPosition({x, 0.52f, 0.0f});
    for (const auto& p : probes) {
      RaycastHit hit;
      const Vec3 origin{x + p[0].x, 0.52f + p[0].y, 0.0f};
      // Downward probes run 0.6 from y = 0.52 to -0.08; sideways ones run 0.55, the lowest from y
      // = 0.12.
      hits += Physics::Raycast(origin, p[1], hit, p[1].y != 0 ? 0.6f : 0.55f, TERRAIN);
      benchmark::DoNotOptimize(hit.distance);
      ++casts;
    }
  }
  state.counters["rays_per_s"] = benchmark::Counter(double(casts), benchmark::Counter::kIsRate);
  // Avoids dividing by zero if the loop body never ran.
  state.counters["hit_ratio"] = double(hits) / double(casts > 0 ? casts : 1);
}
BENCHMARK(BM_RayNearest_CharacterProbes);

/// A room: 300 static colliders (terrain boxes), 40 kinematic bodies moved by transform writes
/// every step, 20 static triggers, a few of them overlapping bodies.
void BM_PhysicsStep_Room(benchmark::State& state) {
  Engine engine;
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> x(0.0f, 120.0f), y(0.0f, 60.0f), size(0.5f, 3.0f);
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = engine.CreateObject("terrain");
    o.GetTransform().SetPosition({x(rng), y(rng), 0.0f});
    o.SetLayer(10);
    o.AddComponent<BoxCollider>().SetSize({size(rng), size(rng), 1.0f});
  }
  std::vector<Transform*> movers;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = engine.CreateObject("mover");
    o.GetTransform().SetPosition({3.0f * i, 30.0f, 0.0f});
    o.SetLayer(23);
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    o.AddComponent<BoxCollider>().SetIsTrigger(i % 2 == 0);
    movers.push_back(&o.GetTransform());
  }
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = engine.CreateObject("trigger");
    // Triggers stand 6 apart and movers 3 apart, so trigger i shares its x with mover 2i. Only
    // each fourth trigger is also at the movers' height of 30: i = 4 sits at x = 24, right on
    // mover 8. The others are at 35.
    o.GetTransform().SetPosition({6.0f * i, 30.0f + (i % 4 == 0 ? 0.0f : 5.0f), 0.0f});
    o.SetLayer(12);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize({2.0f, 2.0f, 1.0f});
    box.SetIsTrigger(true);
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  // A first step outside the timing, so the loop does not measure the step that follows the room's
  // set-up.
  world.Step();
  std::int64_t step = 0;
  for (auto _ : state) {
    // Alternating 0.05 right and left returns the movers to their start every second step, so the
    // room does not drift apart however many iterations run.
    const float dx = (step++ % 2 == 0) ? 0.05f : -0.05f;
    // These transform writes are timed along with the step.
    for (Transform* t : movers) t->Translate({dx, 0.0f, 0.0f}, Space::World);
    world.Step();
  }
  state.counters["pairs"] = double(world.ContactPairCount());
  state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStep_Room)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

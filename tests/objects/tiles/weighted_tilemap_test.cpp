// A 4 x 1 map of earth hanging between y = 0 and y = 5 to the right of the hero's floor, with the
// shipped hero, push block and a stub enemy in the controller registry. Frames are one physics step long.
#include "objects/tiles/weighted_tilemap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/contracts/i_npc.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/platforms/push_block.h"
#include "tests/objects/tiles/tiles_fixture.h"

namespace game {
namespace {

// Drives a sinking tile map through loads, relief, pauses and missing end markers, and reads back
// its height and speed. The fixture's constructor builds the map and its two end markers, and the
// helpers then put a hero, a push block or an enemy on top before Run advances frame by frame.
// Most checks compare a height or a speed with a value taken a known number of steps earlier, so
// the order of Run calls and readings matters. Each test destroys the actors it spawned.
constexpr double STEP = 0.02;   // one physics step a frame
constexpr float TOP = 5.0f;
constexpr float BOTTOM = 0.0f;
constexpr float LEFT = 20.0f;   // the first tile's centre; the map spans x 19.5 .. 23.5

struct EnemyStub final : engine::Component, INpc {
  bool completelyDead() const override { return dead; }
  bool dead = false;
};

class WeightedTilemapTest : public test::TilesTest {
protected:
  // The end markers are children of the root and not of the map, so they keep their heights while
  // the map moves between them. Fields are wired before the single Run, so the first frame sees a
  // complete setup.
  WeightedTilemapTest() {
    engine::SceneObject& root = engine::SceneObject::Create("Weighted");
    m_map = &Map("Map", {LEFT, TOP}, {"####"}, &root);
    m_weighted = &root.AddComponent<WeightedTilemap>();
    m_weighted->m_tileMap = engine::Ref<engine::TileMap>(m_map);
    m_weighted->m_topLocation = &Location("Top", TOP, root);
    m_weighted->m_bottomLocation = &Location("Bottom", BOTTOM, root);
    m_weighted->deactivateEventId = "stop_sinking";
    Run(1);
  }

  static engine::SceneObject& Location(const char* name, float y, engine::SceneObject& parent) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.GetTransform().SetPosition({LEFT, y, 0.0f});
    return o;
  }
  void Run(int steps) { Step(steps, STEP); }
  float MapY() const { return m_map->GetTransform().Position().y; }
  // The map has one row and its position is the tile's centre, so the surface lies half a tile
  // above it.
  float MapTop() const { return MapY() + 0.5f; }

  /// The shipped hero standing on the map at `x`.
  Quib& HeroOnMap(int level, float x = LEFT + 1.5f) {
    Quib& q = Spawn(level, x, MapTop());
    Run(3);
    return q;
  }
  PushBlock& BlockOnMap(float left) {
    PushBlock* block = FromTemplate<PushBlock>("templates/objects/push_block.json", {left + 1.0f, MapTop() + 1.0225f, 0});
    EXPECT_NE(block, nullptr);
    block->OnInit(nullptr);
    Run(5);
    return *block;
  }
  // The enemy is created asleep and woken last, so its collider, body, controller and dead flag
  // are all in place when it starts. Being kinematic without gravity, it stays where it is put.
  BaseController& Enemy(bool dead) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Enemy");
    o.SetLayer(23);
    o.GetTransform().SetPosition({LEFT, MapTop() + 0.5225f, 0});
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    BaseController& controller = o.AddComponent<RigidbodySkinnedBoxController>();
    o.AddComponent<EnemyStub>().dead = dead;
    m_engine.WakeTree(o);
    return controller;
  }

  engine::TileMap* m_map = nullptr;
  WeightedTilemap* m_weighted = nullptr;
};

TEST_F(WeightedTilemapTest, ItSinksFasterTheHeavierWhatStandsOnIt) {
  struct Case {
    const char* name;
    int heroLevel;    // 0: no hero on the map
    bool block;       // a push block on the map, the hero (if any) on the block
    float speed;      // after one second
    float minDrop, maxDrop;
  };
  const Case cases[] = {
      {"the first form", 1, false, 0.0f, 0.0f, 1e-4f},
      {"the second form", 2, false, -0.4f, 0.38f, 0.42f},
      {"the third form, accelerating to the fastest", 3, false, -2.0f, 1.8f, 2.05f},
      {"a push block alone", 0, true, 0.0f, 0.0f, 1e-4f},
      {"a push block with the first form on it", 1, true, -0.4f, 0.38f, 0.42f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_map->GetTransform().SetPosition({LEFT, TOP, 0});
    // Moving the map does not clear the speed left by the previous case, so this waits, for at
    // most 300 steps or 6 seconds, until the map rests at the top again.
    for (int i = 0; i < 300 && !(m_weighted->speed() == 0.0f && std::fabs(MapY() - TOP) < 1e-4f); ++i) Run(1);
    PushBlock* block = c.block ? &BlockOnMap(LEFT) : nullptr;
    Quib* hero = nullptr;
    // With a block present the hero starts 2.05 above the map's surface, to land on the block;
    // otherwise he stands on the map itself.
    if (c.heroLevel > 0) hero = &(block != nullptr ? Spawn(c.heroLevel, LEFT + 0.5f, MapTop() + 2.05f) : HeroOnMap(c.heroLevel));
    Run(3);
    const float from = MapY();
    Wait(1.0f);
    EXPECT_NEAR(m_weighted->speed(), c.speed, 1e-4f);
    // At a steady 0.4 per second the drop over one second is about 0.4, hence 0.38 to 0.42. The
    // fastest case allows 1.8 to 2.05 because part of that second may go into reaching 2.
    EXPECT_GE(from - MapY(), c.minDrop);
    EXPECT_LE(from - MapY(), c.maxDrop);
    if (hero != nullptr) engine::DestroyNow(hero->Object());
    if (block != nullptr) engine::DestroyNow(block->Object());
  }
}

TEST_F(WeightedTilemapTest, WhatItWeighs) {
  struct Case {
    const char* name;
    bool dead;
    int weight;
  };
  for (const Case& c : {Case{"a living enemy", false, 1}, Case{"a completely dead enemy", true, 0}}) {
    SCOPED_TRACE(c.name);
    BaseController& enemy = Enemy(c.dead);
    EXPECT_EQ(m_weighted->GetWeightOf(enemy), c.weight);
    engine::DestroyNow(enemy.Object());
  }
  // The hero hanging from its ledge stands on nothing, but the hang attaches him by hand.
  Quib& hero = Spawn(2, -5.0f);
  m_weighted->AddObject(HeroController());
  // The second add must change nothing: the second form weighs 2, so a duplicate entry would give
  // 4 and two carried controllers.
  m_weighted->AddObject(HeroController());
  std::vector<BaseController*> carried;
  EXPECT_EQ(m_weighted->CountWeights(carried), 2) << "attached once";
  ASSERT_EQ(carried.size(), 1u);
  // One removal undoes both adds, since the controller is held once and not counted.
  m_weighted->RemoveObject(HeroController());
  EXPECT_EQ(m_weighted->CountWeights(carried), 0);
  engine::DestroyNow(hero.Object());
}

TEST_F(WeightedTilemapTest, RelievedItRisesSlowlyAtFirstThenFasterCarryingItsRiderToTheTop) {
  Quib& hero = HeroOnMap(3);
  while (m_weighted->speed() > -2.0f + 1e-4f) Run(1);
  Run(10);
  // Off it the hero goes; the map now reverses and climbs by stages.
  HeroController().SetPosition({-5.0f, 1.0f});
  // The first entry is taken before the relieved map has moved, so the next difference is exactly
  // one step of braking.
  std::vector<float> speeds{m_weighted->speed()};
  for (int i = 0; i < 400 && !(m_weighted->speed() == 0.0f && std::fabs(MapY() - TOP) < 1e-4f); ++i) {
    Run(1);
    speeds.push_back(m_weighted->speed());
  }
  // Two stages add up in each step: (8 + 4) * 0.02 = 0.24.
  EXPECT_NEAR(speeds[1] - speeds[0], 0.24f, 1e-4f) << "8 then 4 per second per stage while still sinking";
  bool crawled = false, climbed = false, fastest = false;
  for (std::size_t i = 1; i < speeds.size(); ++i) {
    const float d = speeds[i] - speeds[i - 1];
    EXPECT_LE(speeds[i], 3.0f);
    // Both ends of the step must be above zero, which leaves out the step that crosses from
    // sinking to rising. Two stages of 0.1 give 0.2 * 0.02 = 0.004 a step, so reaching 0.2 takes
    // about 50 steps.
    if (speeds[i - 1] > 0.0f && speeds[i] > 0.0f && speeds[i] < 0.2f) {
      EXPECT_NEAR(d, 0.004f, 1e-4f) << "from rest: 0.1 per second squared per stage";
      crawled = true;
    }
    // One matching step is enough here, (1 + 4) * 0.02 = 0.1, because steps next to a threshold
    // may gain a different amount.
    if (speeds[i - 1] >= 0.2f && speeds[i - 1] < 0.9f) climbed = climbed || std::fabs(d - 0.1f) < 1e-4f;
    fastest = fastest || speeds[i] >= 3.0f - 1e-4f;
  }
  EXPECT_TRUE(crawled);
  EXPECT_TRUE(climbed) << "1 then 4 per second per stage from 0.2";
  EXPECT_TRUE(fastest);
  EXPECT_NEAR(MapY(), TOP, 1e-4f) << "it stops at the top";
  EXPECT_EQ(m_weighted->speed(), 0.0f);
  engine::DestroyNow(hero.Object());
}

TEST_F(WeightedTilemapTest, ItsRiderStaysOnItGoingDownAndUpAndTheEndsHold) {
  Quib& hero = HeroOnMap(3);
  // The hero's feet may be up to 0.06 from the surface, which leaves room for small contact gaps
  // while both move.
  auto onIt = [&] { return std::fabs(HeroController().bounds().Min().y - MapTop()) < 0.06f; };
  for (int i = 0; i < 400 && MapY() > BOTTOM + 1e-4f; ++i) {
    Run(1);
    ASSERT_TRUE(onIt()) << "sinking, step " << i;
  }
  // Another second under full load shows that the map does not creep past its lower end.
  Run(50);
  EXPECT_NEAR(MapY(), BOTTOM, 1e-4f) << "the bottom holds";
  EXPECT_EQ(m_weighted->speed(), 0.0f);
  // Deactivated, it rises whatever stands on it, and carries him up.
  EventBus::instance().Raise(IdEvent("stop_sinking"));
  EXPECT_FALSE(m_weighted->activated);
  // The third form is still aboard, so only the deactivation can explain the rise. The limit is
  // 600 steps, or 12 seconds.
  for (int i = 0; i < 600 && MapY() < TOP - 1e-4f; ++i) {
    Run(1);
    ASSERT_TRUE(onIt()) << "rising, step " << i;
  }
  Run(20);
  EXPECT_NEAR(MapY(), TOP, 1e-4f) << "the top holds";
  engine::DestroyNow(hero.Object());
}

TEST_F(WeightedTilemapTest, APauseHoldsItAndNoManagerCountsAsNotPaused) {
  Quib& hero = HeroOnMap(2);
  m_manager->Pause(true);
  // The map may already have sunk a little while the hero settled, so later heights are compared
  // with this one and not with TOP.
  const float held = MapY();
  Run(30);
  EXPECT_FLOAT_EQ(MapY(), held);
  // The manager is destroyed while still paused, so renewed sinking can come only from its
  // absence.
  engine::DestroyNow(m_manager->Object());
  Run(30);
  EXPECT_LT(MapY(), held);
  engine::DestroyNow(hero.Object());
}

TEST_F(WeightedTilemapTest, WithoutBothLocationsItStaysPut) {
  // The marker is cleared after the constructor has already run a frame, so this covers losing an
  // end at run time.
  m_weighted->m_bottomLocation = {};
  Quib& hero = HeroOnMap(3);
  Run(30);
  EXPECT_FLOAT_EQ(MapY(), TOP);
  engine::DestroyNow(hero.Object());
}

TEST_F(WeightedTilemapTest, ItMakesTheMapTerrain) {
  // Without this the loop below would pass on an empty list. The test sets no layer itself, so the
  // 10 must come from the component.
  ASSERT_FALSE(m_map->Colliders().empty());
  for (const engine::MeshCollider* c : m_map->Colliders()) EXPECT_EQ(c->Object().Layer(), 10);
  EXPECT_EQ(m_map->Object().Layer(), 10);
}

}  // namespace
}  // namespace game

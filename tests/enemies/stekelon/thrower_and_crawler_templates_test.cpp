// The shipped Stekelons, goboom and wall crawlers from their templates, graphs and stat rows: each loads
// cleanly and does what it is for; the shield's break and the goboom's launch come from injected hits.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/projectiles/projectile.h"
#include "enemies/stekelon/shield_stekelon_attack_detector.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "framework/utils/ov_utils.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

// Plays the shipped stat table, graphs and templates in the fixture's scene and judges the enemies
// by position, state and log. The constructor must have loaded the stats and graphs before Place
// instantiates a template that relies on them. Place also turns each error or warning logged
// during loading and the first five steps into a failure. Tests that loop over several enemies
// destroy one and step before placing the next, so that nothing carries over.
class ThrowerAndCrawlerTemplatesTest : public test::EnemyActionTest {
protected:
  ThrowerAndCrawlerTemplatesTest() {
    const std::string data = QUIB_CONTENT_DIR_DEFAULT;
    m_stats->m_defaultNpcStats = Table(test::ReadFile(data + "/resources/tables/npc_stats.json"),
                                       "resources/tables/npc_stats.json");
    // Each graph is registered under its file name without the extension.
    for (const char* graph : {"enemy_stekelon", "enemy_shield_stekelon", "enemy_goboom", "enemy_wall_crawler",
                              "enemy_wall_crawler_probe"})
      engine::fsm::FsmRuntime::Current().Library().AddText(graph, test::ReadFile(data + "/graphs/" + graph + ".json"));
  }

  /// The enemy `id` from its template at `at`, with no errors or warnings on its way in.
  Npc& Place(const std::string& id, engine::Vec2 at) {
    engine::test::LogCapture log;
    const auto asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/" + id + ".json");
    EXPECT_TRUE(asset);
    engine::SceneObject* copy = engine::Instantiate(asset, {at.x, at.y, 0}, engine::Quat{});
    Npc* npc = copy != nullptr ? copy->GetComponent<Npc>() : nullptr;
    EXPECT_NE(npc, nullptr);
    npc->OnInit(nullptr);
    Step(5);
    // Each logged line becomes its own failure, and the test still runs on to show the behaviour.
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    return *npc;
  }
  // Counts only active projectiles that have been initialized; one that merely exists in the scene
  // adds 0.
  static int Stones() {
    int n = 0;
    for (Projectile* p : OvUtils::FindObjectsOfType<Projectile>()) n += p->Object().IsActiveInHierarchy() && p->initialized();
    return n;
  }
};

TEST_F(ThrowerAndCrawlerTemplatesTest, EachStekelonPacesAndThrowsAStoneAtTheHero) {
  for (const char* id : {"Stekelon", "ShieldStekelon"}) {
    SCOPED_TRACE(id);
    Quib& hero = Spawn(1, 0);
    Npc& stekelon = Place(id, {4, 0.55f});
    EXPECT_EQ(stekelon.isBounceable(), std::string(id) == "Stekelon");   // the shield covers its top
    // Both ends start at the present x and are pushed outwards each frame, so their difference is
    // the widest stretch paced before the throw.
    float left = At(stekelon).x, right = left;
    int thrown = 0;
    // Runs for at most 300 frames and ends on the first one with a stone in it, so a count of 1
    // below also means that no two stones came at once.
    for (int frame = 0; frame < 60 * 5 && thrown == 0; ++frame) {
      Step();
      left = std::min(left, At(stekelon).x);
      right = std::max(right, At(stekelon).x);
      thrown = Stones();
    }
    EXPECT_EQ(thrown, 1);
    EXPECT_GT(right - left, 0.3f);
    // A stone left over would be counted by Stones in the next pass and end its loop early.
    for (Projectile* p : OvUtils::FindObjectsOfType<Projectile>()) engine::Destroy(&p->Object());
    engine::Destroy(&stekelon.Object());
    engine::Destroy(&hero.Object());
    Step();
  }
}

TEST_F(ThrowerAndCrawlerTemplatesTest, TheShieldFallsToTheHerosWeaponAndBaresTheHitBox) {
  Quib& hero = Spawn(3, 0);
  Npc& stekelon = Place("ShieldStekelon", {4, 0.55f});
  auto* shield = stekelon.Object().GetComponentInChildren<ShieldStekelonAttackDetector>();
  ASSERT_NE(shield, nullptr);
  ASSERT_FALSE(stekelon.hitBox()->Object().ActiveSelf());
  // The tag and the place under the hero make this his strike; the handler is called directly, so
  // the two need not touch.
  engine::SceneObject& strike = m_engine.CreateObject("Strike", &hero.Object());
  strike.SetTag("attack");
  shield->OnTriggerEnter(strike.AddComponent<engine::BoxCollider>());
  Step(2);
  EXPECT_EQ(StateOf(stekelon), "Break");
  EXPECT_TRUE(stekelon.hitBox()->Object().ActiveSelf());
  EXPECT_FALSE(shield->Object().ActiveSelf());
}

TEST_F(ThrowerAndCrawlerTemplatesTest, TheGoboomBattedByTheWeaponFliesOffAndBurstsOnImpact) {
  Quib& hero = Spawn(3, 0);
  // Sets the flag by hand, so the hit below lands as if in the middle of a horizontal attack
  // without one being played.
  hero.quibMovementController()->movementFsm()->FindVariable("quibIsAttackingHorizontally")->Set<bool>(true);
  // One unit wide around x 9, so its near face is at 8.5, which is 5.5 units from the goboom. At
  // more than 20 u/s that takes under 0.3 s, well within the 120 steps allowed below.
  Box("wall", {9, 3, 0}, {1, 6, 1}, 10);
  Npc& goboom = Place("Goboom", {3, 1.5f});
  engine::test::LogCapture log;
  goboom.TakeDamage(&hero, 1);
  Step(2);
  EXPECT_EQ(StateOf(goboom), "Launch");
  EXPECT_GT(VelocityOf(goboom).x, 20.0f);
  ASSERT_TRUE(StepUntil([&] { return StateOf(goboom) == "Death"; }, 120));
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Enemy killed by Quib: Goboom"), 1);
}

TEST_F(ThrowerAndCrawlerTemplatesTest, EachCrawlerCreepsOverTheBlockItIsPlacedOn) {
  // Covers x -2 to 2 and y 4 to 8, so both crawlers start just above its top.
  Box("block", {0, 6, 0}, {4, 4, 1}, 10);
  struct Case {
    const char* id;
    float y;
  };
  for (const Case& c : {Case{"WallCrawler", 8.4f}, Case{"WallCrawlerProbe", 8.25f}}) {
    SCOPED_TRACE(c.id);
    Npc& crawler = Place(c.id, {0, c.y});
    const engine::Vec3 start = crawler.movementController()->GetTransform().Position();
    Wait(3.0f);
    const engine::Vec3 now = crawler.movementController()->GetTransform().Position();
    // Along the top and over the corner: somewhere on the block's outline, away from where it started.
    EXPECT_GT(std::fabs(now.x - start.x) + std::fabs(now.y - start.y), 1.5f);
    // How far the crawler is outside the block on each axis, 0 while within its half size of 2. At
    // (2.3, 8.4) that gives 0.3 and 0.4, a distance of 0.5, which passes.
    const float dx = std::fmax(std::fabs(now.x) - 2.0f, 0.0f), dy = std::fmax(std::fabs(now.y - 6.0f) - 2.0f, 0.0f);
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 0.6f);
    engine::Destroy(&crawler.Object());
    Step();
  }
}

TEST_F(ThrowerAndCrawlerTemplatesTest, TheRigidCrawlerHurtsTheHeroWhereItCrawlsAndNotWhereItWasPlaced) {
  Spawn(1, -8);
  Npc& crawler = Place("WallCrawler", {-3, 0.45f});   // heads right, away from the hero
  // Taken while the hero stands on the floor, so that both moves below change only his x.
  const float standing = HeroController().position().y;
  engine::test::LogCapture log;
  Wait(2.0f);
  const float gone = crawler.movementController()->GetTransform().Position().x;
  // The crawler must be well clear of x -3, here past -1.5, or the hero put back there could be
  // touched by the crawler itself.
  ASSERT_GT(gone, -3.0f + 1.5f);
  // Where it was placed there is nothing left to touch.
  HeroController().SetPosition({-3, standing});
  Step(20);
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Info, "Quib hurt by WallCrawler"), 0);
  // Ahead of it, it crawls into him.
  const int before = CountContaining(log, engine::LogLevel::Info, "Quib hurt by WallCrawler");
  // Placed 2.5 units ahead in the direction it crawls, so the crawler has to reach him by its own
  // movement.
  HeroController().SetPosition({gone + 2.5f, standing});
  EXPECT_TRUE(StepUntil(
      [&] { return CountContaining(log, engine::LogLevel::Info, "Quib hurt by WallCrawler") > before; }, 60 * 4));
}

}  // namespace
}  // namespace game

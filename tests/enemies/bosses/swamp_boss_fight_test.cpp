// The swamp boss's whole fight on its shipped templates, graphs and stat rows: hits at set game times carry
// the first phase through its windows and its eye to its death, both halves are struck down in either
// order, and the quarters follow until the last one's end is the fight's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/health_controller.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/support/log_capture.h"
#include "world/register_world_types.h"

namespace game {
namespace {

constexpr double FPS = 60.0;

class SwampBossFightTest : public test::ShippedEnemyTest {
protected:
  // The halves raise their dead ids with the story action.
  SwampBossFightTest() {
    RegisterWorldTypes(m_engine.Service<engine::TypeRegistry>());
    // Its paths span its 48-wide arena, wider than the fixture's room: no room, so none is left.
    m_room->hasRoom = false;
  }

  void Seconds(double s) { Step(static_cast<int>(s * FPS + 0.5)); }
  /// A hit from the hero's side (on the boss's left).
  static void Hit(Npc& npc) {
    const engine::Vec3 at = npc.GetTransform().Position();
    npc.TakeDamage(engine::Vec2{at.x - 2.0f, at.y}, 1.0f);
  }
  static float Health(Npc& npc) { return npc.healthController()->currentHealth(); }
  /// The live (not dying) enemies named `name`.
  static std::vector<engine::Ref<Npc>> Alive(const std::string& name) {
    std::vector<engine::Ref<Npc>> found;
    for (Npc* npc : engine::Engine::Current().Scenes().FindComponents<Npc>())
      if (npc->Name() == name && !npc->isDying()) found.emplace_back(npc);
    return found;
  }
  /// Strikes `npc` twice (its two health), each past the window of the hit before.
  void StrikeDown(Npc& npc) {
    Hit(npc);
    Seconds(2.2);
    Hit(npc);
    Seconds(0.1);
  }
};

// The first phase: one eye per accepted hit, hits inside the two seconds after one ignored, the grown
// beast at the last eye, and its death by the hero's hand under the id the achievements count.
TEST_F(SwampBossFightTest, TheEyeFallsInThreeAcceptedHitsAndTheBossSplitsInTwo) {
  engine::test::LogCapture log;
  MakeHeroAt({-9.5f, 1});
  // Where its arena's floor holds it, so its drop after a knock-back ends where it stands.
  auto& boss = static_cast<SwampBossPhase1Npc&>(Place("bosses/SwampBossPhase1", {0, 3.5f}));
  const engine::Ref<Npc> alive(&boss);
  EXPECT_EQ(StateOf(boss), "SpinClockwise");

  Seconds(1.0);
  Hit(boss);
  Step();
  EXPECT_EQ(StateOf(boss), "KnockedLeft") << "spinning clockwise, it is knocked to its left";
  Seconds(1.9 - 1.0 / FPS);
  Hit(boss);   // 1.9 s after the first: inside its window
  Seconds(0.1);
  EXPECT_EQ(boss.eyeHealth(), 2);
  EXPECT_EQ(StateOf(boss), "SpinClockwise") << "back on its spin once the stun is over";

  Seconds(0.2);
  Hit(boss);   // 2.2 s after the first
  Seconds(1.5);
  EXPECT_EQ(boss.eyeHealth(), 1);
  EXPECT_EQ(StateOf(boss), "Grow");
  Seconds(1.2);
  EXPECT_EQ(StateOf(boss), "BeastRun");
  EXPECT_GT(boss.GetTransform().LocalScale().x, 1.4f);

  EXPECT_EQ(Health(boss), boss.healthController()->maxHealth()) << "hits reach the eye, not its health";
  Hit(boss);
  Seconds(3.0);
  EXPECT_TRUE(alive.Get() == nullptr || boss.isDying());
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: SwampBossPhase1"));
  EXPECT_EQ(Alive("SwampBossPhase2A").size(), 1u);
  EXPECT_EQ(Alive("SwampBossPhase2B").size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The halves struck down in either order: the waiting half's end (its split into two quarters) comes only
// once both are dead, and the last quarter's death is the fight's end.
TEST_F(SwampBossFightTest, BothHalvesInEitherOrderThenTheQuartersEndTheFight) {
  struct Case {
    const char* name;
    bool waitingHalfFirst;
  };
  for (const Case c : {Case{"the running half first", false}, Case{"the waiting half first", true}}) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture log;
    Npc& waiting = Place("bosses/SwampBossPhase2A", {-3, 1.5f});
    Npc& running = Place("bosses/SwampBossPhase2B", {3, 1.5f});
    const engine::Ref<Npc> waitingRef(&waiting);
    Seconds(1.0);
    Hit(waiting);   // inside the window it came into play with
    Seconds(1.2);
    EXPECT_EQ(Health(waiting), waiting.healthController()->maxHealth());

    Npc& first = c.waitingHalfFirst ? waiting : running;
    Npc& second = c.waitingHalfFirst ? running : waiting;
    StrikeDown(first);
    Seconds(2.0);
    if (c.waitingHalfFirst) {
      ASSERT_NE(waitingRef.Get(), nullptr) << "the waiting half stays until the other is dead";
      EXPECT_EQ(StateOf(waiting), "Death");
    }
    EXPECT_EQ(Alive("SwampBossPhase3").size(), 0u);
    StrikeDown(second);
    Seconds(0.5);
    EXPECT_TRUE(waitingRef.Get() == nullptr || waiting.isDying());
    std::vector<engine::Ref<Npc>> quarters = Alive("SwampBossPhase3");
    ASSERT_EQ(quarters.size(), 2u);

    Seconds(2.2);   // past the window they came into play with
    StrikeDown(*quarters[0]);
    ASSERT_NE(quarters[0].Get(), nullptr);
    EXPECT_EQ(StateOf(*quarters[0]), "Dying");
    StrikeDown(*quarters[1]);
    ASSERT_NE(quarters[1].Get(), nullptr);
    EXPECT_EQ(StateOf(*quarters[1]), "LastDeath");
    Seconds(2.0);
    EXPECT_EQ(Alive("SwampBossPhase3").size(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

}  // namespace
}  // namespace game

// The forest boss: its minions sent away unless already dying, the bit beasts cleared without a reward,
// and the whole fight on the shipped templates.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/damage_data.h"
#include "core/combat/hit_box.h"
#include "enemies/bosses/forest/forest_boss_npc.h"
#include "framework/utils/ov_utils.h"
#include "tests/enemies/shipped_enemy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class ForestBossTest : public test::ShippedEnemyTest {
protected:
  /// An enemy of the fixture layout that clears the arena when "go" enters its Run state.
  Npc& Clearer(const char* action) {
    return ArmEnemy(std::string(R"({"type": ")") + action + R"("})", {}, Options{}, {});
  }
  static std::vector<ForestBossMinionNpc*> Minions() { return OvUtils::FindObjectsOfType<ForestBossMinionNpc>(); }
};

TEST_F(ForestBossTest, TheMinionClearanceSendsAwayAllButADyingMinionAndTheyLeaveForGood) {
  engine::test::LogCapture log;
  auto& first = static_cast<ForestBossMinionNpc&>(Place("bosses/ForestBossMinion", {-4, 0.2f}));
  auto& second = static_cast<ForestBossMinionNpc&>(Place("bosses/ForestBossMinion", {-2, 0.2f}));
  auto& dying = static_cast<ForestBossMinionNpc&>(Place("bosses/ForestBossMinion", {2, 0.2f}));
  dying.StartDeath(false);
  Step();
  ASSERT_EQ(StateOf(dying), "Death");
  Npc& boss = Clearer("ForestBossDespawnAllEnemiesAction");
  Go(boss);
  EXPECT_EQ(StateOf(first), "Leave");
  EXPECT_EQ(StateOf(second), "Leave");
  EXPECT_EQ(StateOf(dying), "Death");
  EXPECT_FALSE(first.m_alwaysRespawn);
  // The leave clip plays out, then they are gone; the dying one dies as it was.
  const engine::Ref<Npc> a(&first), b(&second);
  Wait(1.5f);
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(b.Get(), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy died: ForestBossMinion"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ForestBossTest, TheBitBeastClearanceGivesNoEvolutionNorLootAndNoBeastComesBack) {
  Spawn(1, -6.0f, 0.0f, 3);
  Wait(1.6f);
  engine::test::LogCapture log;
  Npc& beast = Place("BitBeast", {2, 0.4f});
  Npc& dying = Place("BitBeast", {5, 0.4f});
  Npc& beetle = Place("BeetleBrow", {-2, 0.35f});
  ASSERT_TRUE(beast.m_alwaysRespawn);
  dying.StartDeath(false);
  Step();
  const std::size_t drops = m_loot->drops.size();
  Npc& boss = Clearer("DespawnAllBitBeastsAction");
  Go(boss);
  EXPECT_TRUE(beast.isDying());
  EXPECT_FALSE(beast.m_alwaysRespawn);
  EXPECT_FALSE(dying.m_alwaysRespawn);
  EXPECT_FALSE(beetle.isDying());
  EXPECT_TRUE(beetle.m_alwaysRespawn);
  Wait(Npc::RESPAWN_DELAY + 2.0f);
  EXPECT_EQ(HeroLevel(), 1);
  EXPECT_EQ(m_loot->drops.size(), drops);
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "Enemy killed by Quib"));
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "Enemy respawned: BitBeast"));
}

// The whole fight on the shipped templates: it calls a minion and a bit beast in turn, each hit clears
// them, and it dies under its hits with none of its callers left behind.
TEST_F(ForestBossTest, TheShippedBossCallsAndClearsItsHelpersUntilItDies) {
  engine::test::LogCapture log;
  test::HeroAtPoint& hero = MakeHeroAt({-9, 8});
  Npc& boss = Place("bosses/DragonBeetleBoss", {0, 1.0f});
  const engine::Ref<Npc> alive(&boss);
  std::vector<std::string> states;
  std::size_t mostMinions = 0;
  for (int frame = 0; frame < 60 * 80 && alive.Get() != nullptr && !boss.completelyDead(); ++frame) {
    const std::string state = StateOf(boss);
    if (states.empty() || states.back() != state) states.push_back(state);
    mostMinions = std::max(mostMinions, Minions().size());
    // A hit each time it has finished a call.
    if (frame % 300 == 299 && !boss.isDying()) boss.hitBox()->TakeDamage(DamageData(&hero, 1.0f));
    Step();
  }
  std::string story;
  for (const std::string& st : states) story += st + " ";
  SCOPED_TRACE(story);
  EXPECT_TRUE(alive.Get() == nullptr || boss.completelyDead());
  EXPECT_EQ(states.back(), "Death");
  EXPECT_GE(std::count(states.begin(), states.end(), "Summon"), 2);
  EXPECT_EQ(std::count(states.begin(), states.end(), "Clear"), 7);   // the eighth hit kills
  EXPECT_GE(mostMinions, 1u);
  Wait(2.0f);
  EXPECT_TRUE(Minions().empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Enemy killed by Quib: DragonBeetleBoss"));
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "Enemy killed by Quib: BitBeast"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game

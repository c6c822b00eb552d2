// The shipped walkers from their templates, graphs and stat rows: they load cleanly, patrol and turn,
// and the bit beast's defeat by a bounce evolves the hero as far as his highest form allows.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class WalkerTemplatesTest : public test::EnemyActionTest {
protected:
  WalkerTemplatesTest() {
    const std::string data = QUIB_CONTENT_DIR_DEFAULT;
    m_stats->m_defaultNpcStats = Table(test::ReadFile(data + "/resources/tables/npc_stats.json"),
                                       "resources/tables/npc_stats.json");
    for (const char* graph : {"enemy_beetle_brow", "enemy_bit_beast", "enemy_truffle_pig"})
      engine::fsm::FsmRuntime::Current().Library().AddText(graph,
                                                          test::ReadFile(data + "/graphs/" + graph + ".json"));
  }

  /// The enemy `id` from its template, standing on the floor at x.
  Npc& Place(const std::string& id, float x) {
    const auto asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/" + id + ".json");
    EXPECT_TRUE(asset);
    engine::SceneObject* copy = engine::Instantiate(asset, {x, 0.6f, 0}, engine::Quat{});
    Npc* npc = copy != nullptr ? copy->GetComponent<Npc>() : nullptr;
    EXPECT_NE(npc, nullptr);
    npc->OnInit(nullptr);
    Step();
    return *npc;
  }
};

TEST_F(WalkerTemplatesTest, EachWalkerLoadsCleanlyWalksAndTurnsBackAtAWall) {
  Box("wall", {8, 2, 0}, {1, 4, 1}, 10);
  for (const char* id : {"BeetleBrow", "BitBeast", "TrufflePig"}) {
    SCOPED_TRACE(id);
    engine::test::LogCapture log;
    Npc& enemy = Place(id, 5);
    Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    // The walk heads right first, reaches the wall and comes back past where it started.
    float furthest = At(enemy).x;
    const bool back = StepUntil([&] {
      furthest = std::max(furthest, At(enemy).x);
      return At(enemy).x < 4.5f;
    }, 900);
    EXPECT_TRUE(back);
    EXPECT_GT(furthest, 6.0f);
    EXPECT_LT(furthest, 7.5f);   // never into the wall
    EXPECT_NEAR(At(enemy).y, enemy.GetComponent<engine::BoxCollider>()->Size().y * 0.5f, 0.1f);
    engine::Destroy(&enemy.Object());
    Step();
  }
}

TEST_F(WalkerTemplatesTest, BouncingOnTheBitBeastEvolvesTheHeroWhenHisHighestFormAllows) {
  struct Case {
    int maxLevel;
    int levelAfter;
  };
  for (const Case c : {Case{2, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.maxLevel);
    engine::test::LogCapture log;
    Spawn(1, -6.0f, 0.0f, c.maxLevel);
    Wait(1.6f);   // past the hero's set-up grace
    Npc& beast = Place("BitBeast", 2);
    // The hero's feet just over the beast's back.
    HeroController().SetPosition({At(beast).x, At(beast).y + 0.35f + 0.5f + 0.1f});
    EXPECT_TRUE(StepUntil([&] { return log.Has(engine::LogLevel::Info, "Enemy died: BitBeast"); }, 240));
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "Quib bounced on BitBeast"));
    Step(30);
    EXPECT_EQ(HeroLevel(), c.levelAfter);
    engine::Destroy(&beast.Object());
    engine::Destroy(&m_quib->Object());
    Step();
  }
}

}  // namespace
}  // namespace game

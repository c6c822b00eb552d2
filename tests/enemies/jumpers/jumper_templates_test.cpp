// The shipped hopping enemies from their templates, graphs and stat rows: they load cleanly and hop,
// the slime leaves its puddle behind and hurts with its body, and the jumper ends its leap where it began.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/combat/attack_colliders.h"
#include "enemies/jumpers/jumping_npc.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game {
namespace {

class JumperTemplatesTest : public test::EnemyActionTest {
protected:
  JumperTemplatesTest() {
    const std::string data = QUIB_CONTENT_DIR_DEFAULT;
    m_stats->m_defaultNpcStats = Table(test::ReadFile(data + "/resources/tables/npc_stats.json"),
                                       "resources/tables/npc_stats.json");
    for (const char* graph : {"enemy_slime_blobble", "enemy_small_frawg", "enemy_jumper", "enemy_fireball"})
      engine::fsm::FsmRuntime::Current().Library().AddText(graph, test::ReadFile(data + "/graphs/" + graph + ".json"));
  }

  /// The enemy `id` from its template at (x, y), under a room object as a level places it.
  Npc& Place(const std::string& id, float x, float y = 0.6f) {
    const auto asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/" + id + ".json");
    EXPECT_TRUE(asset);
    engine::SceneObject* copy = engine::Instantiate(asset, {x, y, 0}, engine::Quat{});
    copy->GetTransform().SetParent(&m_roomObject.GetTransform());
    Npc* npc = copy->GetComponent<Npc>();
    EXPECT_NE(npc, nullptr);
    npc->OnInit(nullptr);
    Step();
    return *npc;
  }

  engine::SceneObject& m_roomObject = m_engine.CreateObject("Room");
};

TEST_F(JumperTemplatesTest, EachHopperLoadsCleanlyAndHopsBackToTheFloor) {
  for (const char* id : {"SlimeBlobble", "SmallFrawg", "Jumper", "Fireball"}) {
    SCOPED_TRACE(id);
    engine::test::LogCapture log;
    const auto asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(std::string("templates/enemies/") + id + ".json");
    // Set down on the floor: a slime waiting to hop does not fall.
    const float standing = 0.5f * asset->Root()->GetComponent<engine::BoxCollider>()->Size().y;
    Npc& enemy = Place(id, 0, standing + 0.01f);
    Step(5);
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    float highest = standing;
    ASSERT_TRUE(StepUntil([&] {
      highest = std::max(highest, At(enemy).y);
      return StateOf(enemy) == "Land";
    }, 600));
    EXPECT_GT(highest, standing + 1.0f);
    EXPECT_NEAR(At(enemy).y, standing, 0.05f);
    EXPECT_TRUE(StepUntil([&] { return StateOf(enemy) == "Jump"; }, 300));   // and again
    engine::Destroy(&enemy.Object());
    Step();
  }
}

TEST_F(JumperTemplatesTest, TheSlimeLeavesItsPuddleWhereItStartedAndHurtsWithItsBody) {
  Npc& slime = Place("SlimeBlobble", 2);
  engine::SceneObject* puddle = m_engine.Scenes().FindObject("SlimePuddle");
  ASSERT_NE(puddle, nullptr);
  EXPECT_EQ(puddle->GetTransform().Parent(), &m_roomObject.GetTransform());
  ASSERT_TRUE(StepUntil([&] { return StateOf(slime) == "Apex"; }, 300));
  EXPECT_NEAR(puddle->GetTransform().Position().y, 0.25f, 0.05f);   // still on the floor, the slime in the air
  std::vector<AnimationHitDetector*> detectors = slime.Object().GetComponentsInChildren<AnimationHitDetector>();
  ASSERT_EQ(detectors.size(), 1u);
  EXPECT_EQ(detectors.front()->Object().Name(), "slimeBody");
}

TEST_F(JumperTemplatesTest, TheJumperOverNothingComesDownWhereItLeaptFrom) {
  // As over lava: no ground under it, so only its take-off height ends the fall.
  auto& jumper = static_cast<JumpingNpc&>(Place("Jumper", 14, 5));
  EXPECT_FLOAT_EQ(jumper.jumpHeight, 6.0f);
  ASSERT_TRUE(StepUntil([&] { return StateOf(jumper) == "Land"; }, 600));
  EXPECT_FLOAT_EQ(At(jumper).y, 5.0f);
}

}  // namespace
}  // namespace game

// The evolve blast on the shipped hero and graph, reached by the story event level scripts send: it
// rises one form when the larger one fits and is allowed, and blasts around him either way.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/combat/hit_box.h"
#include "core/contracts/i_smash_block.h"
#include "engine/physics/box_collider.h"
#include "hero/quib_stats.h"
#include "hero/quib_vfx.h"
#include "tests/hero/hero_room_fixture.h"

namespace game {
namespace {

/// A block only the devolution blast breaks: it counts the blasts that reached it.
struct BlastBlock final : engine::Component, IDevoBlock {
  void StartSmash(IDoodad*, int, float) override { ++smashes; }
  int smashes = 0;
};

/// The hits a box accepted and who dealt them.
struct Hits final : Trackable {
  void Got(IDoodad* by, float amount) { received.emplace_back(by, amount); }
  std::vector<std::pair<IDoodad*, float>> received;
};

class EvolveBlastTest : public test::HeroRoomTest {
protected:
  BlastBlock& BlockBeside(engine::Vec2 heroAt) {
    engine::SceneObject& o = m_engine.CreateObject("blast block");
    o.GetTransform().SetPosition({heroAt.x + 1.0f, heroAt.y, 0.0f});
    o.SetLayer(16);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    return o.AddComponent<BlastBlock>();
  }
};

TEST_F(EvolveBlastTest, RisesOneFormWhereItFitsAndBlastsEvenWhenRefused) {
  const struct {
    const char* what;
    int level;
    int maxLevel;
    float ceiling;   // gap above the floor; 0: open sky
    int expectedLevel;
    bool deathSound;
  } rows[] = {
      {"open sky", 1, 3, 0.0f, 2, false},
      {"a ceiling lower than the next form", 1, 3, 1.2f, 1, true},
      {"at the highest allowed form", 2, 2, 0.0f, 2, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    engine::SceneObject* ceiling = r.ceiling > 0.0f ? &Ceiling(r.ceiling) : nullptr;
    Quib& quib = Spawn(r.level, 0.0f, 0.0f, r.maxLevel);
    test::LevelEvents& events = quib.Object().AddComponent<test::LevelEvents>();
    quib.stats()->LevelChangeEvent.Add(events, &test::LevelEvents::OnLevelChange);
    EventBus::instance().AddListener(events, &test::LevelEvents::OnQuibLevelChange);
    BlastBlock& block = BlockBeside(HeroController().position());

    Machine().SendEvent("storyEvolve");
    Step();
    EXPECT_NE(State(), "EvolveBlast") << "it finishes on entry";
    EXPECT_EQ(quib.level(), r.expectedLevel);
    const std::vector<std::string> announced =
        r.expectedLevel != r.level ? std::vector<std::string>{"change", "level 2"} : std::vector<std::string>{};
    EXPECT_EQ(events.seen, announced);
    const std::vector<std::string> sounds = SharedSoundsPlaying();
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "death") != sounds.end(), r.deathSound);
    ASSERT_NE(quib.quibVfx()->devoBlastEffect(), nullptr) << "the template names the blast effect";
    EXPECT_TRUE(quib.quibVfx()->devoBlastEffect()->isPlaying());
    EXPECT_EQ(block.smashes, 1) << "the area attack";

    EventBus::instance().RemoveListener<QuibLevelChangeEvent>(events, &test::LevelEvents::OnQuibLevelChange);
    engine::Destroy(&quib.Object());
    engine::Destroy(&block.Object());
    if (ceiling != nullptr) engine::Destroy(ceiling);
    Step(30);
  }
}

// The blast is the hero's one way to hurt what his blows cannot (a boss in her last form), so the shipped
// hero's charged Devo reaches the enemy hit boxes around him, credited to him, and spares a box that
// refuses blasts and one out of its reach.
TEST_F(EvolveBlastTest, TheChargedDevoBlastHurtsEnemyHitBoxesInItsReach) {
  Quib& quib = Spawn(2);
  const engine::Vec2 at = HeroController().position();
  test::NpcStub& enemy = MakeEnemy({at.x + 9.0f, at.y});
  const struct {
    const char* what;
    float dx;
    bool takesBlasts;
    bool hurt;
  } rows[] = {
      {"beside him", 1.5f, true, true},
      {"beside him, refusing blasts", -1.5f, false, false},
      {"out of reach", 4.0f, true, false},
  };
  Hits hits[std::size(rows)];
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    engine::SceneObject& o = m_engine.CreateObject(rows[i].what);
    o.GetTransform().SetPosition({at.x + rows[i].dx, at.y, 0.0f});
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    HitBox& box = o.AddComponent<HitBox>();
    box.Init(&enemy);
    box.takeDamageFromDevoBlast = rows[i].takesBlasts;
    box.GotHit.Add(hits[i], &Hits::Got);
  }

  Hold({ButtonCode::Devo});
  ASSERT_TRUE(StepUntil([&] { return State() == "DevoCharge"; }, 10));
  ASSERT_TRUE(StepUntil([&] { return State() != "DevoCharge"; }, 120));
  Hold({});
  Step(2);
  ASSERT_EQ(quib.level(), 1) << "the blast went off";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    std::vector<std::pair<IDoodad*, float>> expected;
    if (rows[i].hurt) expected.emplace_back(&quib, 1.0f);
    EXPECT_EQ(hits[i].received, expected);
  }
}

}  // namespace
}  // namespace game

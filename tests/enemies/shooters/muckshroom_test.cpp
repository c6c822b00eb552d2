// The Muckshroom: volleys from its spouts on a beat, each spout along its own right axis.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math/quat.h"
#include "engine/core/scene/transform.h"
#include "tests/enemies/shooters/shooter_fixture.h"

namespace game {
namespace {

class MuckshroomTest : public test::ShooterTest {
protected:
  /// A Muckshroom at (4, 4) firing at `speed`, whose spouts are the list variable "spouts", filled by the test.
  Npc& Muckshroom(int volleys, const char* tag, int speed) {
    return Shooter(std::string(R"({"type": "MuckshroomAttackAction", "fields": {"m_consecutiveAttacks": )") +
                       std::to_string(volleys) + R"(, "m_timeBetweenAttacks": 0.6, "m_attackEventTag": ")" + tag +
                       R"(", "m_projectileSpeed": )" + std::to_string(speed) +
                       R"(, "m_projectileTemplate": {"var": "shot"}, "m_spawnPoints": {"var": "spouts"}}})",
                   {4, 4}, tag[0] != '\0', {"spouts[]"});
  }
  /// The spouts in order; a null one stands for an entry left empty.
  static void SetSpouts(Npc& npc, const std::vector<engine::SceneObject*>& spouts) {
    std::vector<engine::fsm::ObjectValue> values;
    for (engine::SceneObject* s : spouts) values.push_back({engine::Ref<engine::SceneObject>(s), {}});
    MachineOf(npc).FindVariable("spouts")->Set(values);
  }
  /// A spout at `at` under the enemy, turned `degrees` counter-clockwise.
  engine::SceneObject& Spout(Npc& npc, engine::Vec2 at, float degrees) {
    engine::SceneObject& spout = Point("Spout", at, &npc.Object());
    spout.GetTransform().SetRotation(engine::Quat::Euler(0, 0, degrees));
    return spout;
  }
};

TEST_F(MuckshroomTest, EachSpoutFiresAlongItsRightAxisUnderTheRoomAndAMissingOneIsSkippedWithOneWarning) {
  engine::test::LogCapture log;
  Npc& npc = Muckshroom(2, "", 4);
  SetSpouts(npc, {&Spout(npc, {3.5f, 5}, 135), &Spout(npc, {4, 5}, 90), nullptr});
  Go(npc);
  Wait(1.3f);
  EXPECT_EQ(StateOf(npc), "FINISHED");
  const std::vector<Projectile*> shots = Shots();
  ASSERT_EQ(shots.size(), 4u);   // two volleys of two
  const float h = std::sqrt(0.5f) * 4;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Vec2 want = i % 2 == 0 ? engine::Vec2{-h, h} : engine::Vec2{0, 4};
    EXPECT_NEAR(shots[i]->velocity().x, want.x, 1e-4f);
    EXPECT_NEAR(shots[i]->velocity().y, want.y, 1e-4f);
    EXPECT_EQ(shots[i]->GetTransform().Parent(), &m_room->GetTransform());
  }
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "has no spawn point at index 2"), 1);
}

TEST_F(MuckshroomTest, WithTriggerTimedVolleysTheStateEndsOnTheAttackAfterTheLastCountedVolleyWhichStillFires) {
  Npc& npc = Muckshroom(2, "shoot", 0);   // shots that stay where they leave, to be counted
  SetSpouts(npc, {&Spout(npc, {4, 5}, 90)});
  Go(npc);
  while (StateOf(npc) == "Run") Step();
  // The third attack ended the state once two volleys had left; its own volley is still to come.
  EXPECT_EQ(Shots().size(), 2u);
  std::vector<std::string>& calls = ArtCalls(npc);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Play(attack)"), 3);
  Wait(0.5f);
  EXPECT_EQ(Shots().size(), 3u);
  Wait(2.0f);
  EXPECT_EQ(Shots().size(), 3u);
}

}  // namespace
}  // namespace game

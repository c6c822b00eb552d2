// The enemy actions that play its clips.
#include <gtest/gtest.h>

#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

class NpcAnimationActionsTest : public test::EnemyTest {};

TEST_F(NpcAnimationActionsTest, PlayingAClipLeavesOneThatAlreadyPlaysAlone) {
  engine::fsm::FsmRuntime::Current().Library().AddText("play idle", R"({"start": "Start",
      "globals": {"START": "Wait", "death": "Wait"},
      "states": [{"name": "Start"}, {"name": "Wait", "on": {"go": "Play"}},
                 {"name": "Play", "actions": [{"type": "NpcPlayAnimation",
                                               "fields": {"m_clipName": ["idle"], "speed": 2}}]}]})");
  struct Case {
    const char* playing;
    float speedAfter;
  };
  for (const Case c : {Case{"idle", 0.5f}, Case{"walk", 2.0f}}) {
    SCOPED_TRACE(c.playing);
    Options o;
    o.graph = "play idle";
    Npc& npc = MakeEnemy(o);
    Step();
    Anim& anim = *npc.characterAnimation();
    anim.Play(c.playing);
    anim.SetSpeed(0.5f);
    npc.movementController()->movementFsm()->SendEvent("go");
    Step();
    EXPECT_EQ(anim.speed(), c.speedAfter);
    EXPECT_EQ(anim.currentClip().value_or(""), "idle");
  }
}

}  // namespace
}  // namespace game

// The enemy actions that play its clips.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/game_time.h"
#include "engine/bone/skeleton_data.h"
#include "engine/render/animation_clip.h"
#include "engine/render/clip_animation.h"

#include "tests/enemies/enemy_fixture.h"

namespace game {
namespace {

// Runs enemy actions inside small graphs and judges them by the clips they start and by the
// machine's state: "Play" while the action still runs, "Done" once it has finished.
class NpcAnimationActionsTest : public test::EnemyTest {
protected:
  /// An enemy whose state "Play" holds `actions`, left for "Done" when they finish; with recorded art
  /// that plays nothing for long, so each clip ends at the next frame.
  Npc& Run(const std::string& actions, const std::function<void(Npc&)>& beforeWake = {}) {
    // Each call gets its own graph name, because one test may call Run several times with
    // different actions. The actions text is pasted in as it is, so it must be a complete JSON
    // array.
    const std::string graph = "animation " + std::to_string(m_graphs++);
    engine::fsm::FsmRuntime::Current().Library().AddText(graph, R"({"start": "Start",
        "globals": {"START": "Play", "death": "Done"},
        "states": [{"name": "Start"}, {"name": "Play", "actions": )" + actions + R"(, "on": {"FINISHED": "Done"}},
                   {"name": "Done"}]})");
    Options o;
    o.graph = graph;
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
      art.SetActive(false);
      n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(art.AddComponent<test::RecordedOvAnim>());
      // Runs after the recorded art is set and before the enemy wakes, so a test can still add
      // children that the actions will find on entering their state.
      if (beforeWake) beforeWake(n);
    });
    Step();
    return npc;
  }
  static engine::Fsm& MachineOf(Npc& npc) { return *npc.movementController()->movementFsm(); }
  static std::vector<std::string>& ArtCalls(Npc& npc) {
    return dynamic_cast<test::RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.calls;
  }
  int m_graphs = 0;
};

TEST_F(NpcAnimationActionsTest, PlayingAClipLeavesOneThatAlreadyPlaysAlone) {
  // The Wait state lets the test start a clip by hand before "go" brings in the action.
  engine::fsm::FsmRuntime::Current().Library().AddText("play idle", R"({"start": "Start",
      "globals": {"START": "Wait", "death": "Wait"},
      "states": [{"name": "Start"}, {"name": "Wait", "on": {"go": "Play"}},
                 {"name": "Play", "actions": [{"type": "NpcPlayAnimation",
                                               "fields": {"m_clipName": ["idle"], "speed": 2}}]}]})");
  struct Case {
    const char* playing;
    float speedAfter;
  };
  // The test sets speed 0.5 and the action asks for 2. With "idle" already playing the speed stays
  // at 0.5, as the action leaves the clip alone; with "walk" playing, "idle" is started and the
  // speed becomes 2. The current clip is "idle" either way, so the speed is what tells the two
  // apart.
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

TEST_F(NpcAnimationActionsTest, ASequencePlaysItsClipsInOrderAndEndsAfterTheLast) {
  Npc& npc = Run(R"([{"type": "PlaySequencedAnimationAction", "fields": {"m_clipNames": ["rise", "spin", "land"]}}])");
  // Run has already stepped once, so three frames have passed for three clips and the last has not
  // ended yet. Two more frames are enough to finish it.
  Step(2);
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Play");
  Step(2);
  EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Done");
  std::vector<std::string> plays;
  // The art records other calls as well, such as pauses, so only those that begin with "Play(" are
  // kept.
  for (const std::string& call : ArtCalls(npc))
    if (call.rfind("Play(", 0) == 0) plays.push_back(call);
  EXPECT_EQ(plays, (std::vector<std::string>{"Play(rise)", "Play(spin)", "Play(land)"}));
}

TEST_F(NpcAnimationActionsTest, AnEmptyClipListWarnsWhereItIsMissingAndPlaysNothing) {
  for (const char* action : {"PlaySequencedAnimationAction", "PlayEntireCharacterAnimation"}) {
    SCOPED_TRACE(action);
    engine::test::LogCapture log;
    Npc& npc = Run(std::string(R"([{"type": ")") + action + R"(", "fields": {"m_clipNames": []}}])");
    // No step is needed after Run: an empty list finishes the action within the one frame that Run
    // steps.
    EXPECT_EQ(MachineOf(npc).ActiveStateName(), "Done");
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning has to name the state, the action and the field, so that the empty list can be
    // found in a graph.
    EXPECT_NE(warnings[0].find(std::string("/Play/") + action + ".m_clipNames"), std::string::npos) << warnings[0];
    for (const std::string& call : ArtCalls(npc)) EXPECT_NE(call.rfind("Play(", 0), 0u) << call;
  }
}

TEST_F(NpcAnimationActionsTest, AUserTriggerOfARigBelowTheRootEndsTheListenerOnlyForItsExactTag) {
  // The art draws no rig of its own: the tail below the root carries the one with the trigger.
  const auto skeleton = engine::bone::ParseSkeleton(R"({"bones": [{"name": "tail", "length": 1}],
      "clips": [{"name": "swish", "length": 0.5, "loop": true, "triggers": [{"time": 0.25, "tag": "attack"}]}],
      "defaultClip": "swish"})",
                                                    "tail.json");
  struct Case {
    const char* eventTag;
    const char* after;
  };
  // The tags differ only in the case of the first letter, so the second row shows that the
  // comparison is case-sensitive.
  for (const Case c : {Case{"attack", "Done"}, Case{"Attack", "Play"}}) {
    SCOPED_TRACE(c.eventTag);
    Npc& npc = Run(std::string(R"([{"type": "NpcListenToAnimationUserTrigger", "fields": {"eventTag": ")") + c.eventTag +
                       R"("}}])",
                   [&](Npc& n) {
                     // Hung below the enemy before it wakes, so the rig is already there when the
                     // listener's state is entered.
                     engine::SceneObject& tail = m_engine.CreateObjectAsleep("Tail", &n.Object());
                     tail.AddComponent<engine::bone::BoneRig>().SetSkeletonData(skeleton);
                   });
    // Forty frames at 60 a second are about 0.67 s, well past the trigger at 0.25 s. Staying in
    // "Play" is therefore due to the tag and not to a trigger that is still to come.
    Step(40);
    EXPECT_EQ(MachineOf(npc).ActiveStateName(), c.after);
  }
}

TEST_F(NpcAnimationActionsTest, ASceneClipAnimationPlaysItsDefaultClipAtTheSpeedAskedAndTheActionEndsWithIt) {
  engine::SceneObject& door = m_engine.CreateObjectAsleep("Door");
  auto& clips = door.AddComponent<engine::ClipAnimation>();
  // Turned off before the object wakes, so a clip found playing later was started by the action.
  clips.SetPlayAutomatically(false);
  m_engine.WakeTree(door);
  clips.AddClip(engine::AnimationClip::Make("creak", 1.0f, engine::ClipWrapMode::Once));
  clips.AddClip(engine::AnimationClip::Make("open", 0.6f, engine::ClipWrapMode::Once));
  // "creak" was added first, so an action that took the first clip instead of the default one
  // would fail the checks below.
  clips.SetClip(clips.GetClip("open"));

  engine::fsm::FsmRuntime::Current().Library().AddText("door", R"({"start": "Start",
      "variables": {"door": {"type": "object"}},
      "globals": {"START": "Play", "death": "Done"},
      "states": [{"name": "Start"},
                 {"name": "Play", "actions": [{"type": "PlayAnimationAction",
                                               "fields": {"animation": {"var": "door"}, "speed": 2}}],
                  "on": {"FINISHED": "Done"}},
                 {"name": "Done"}]})");
  Options o;
  o.graph = "door";
  Npc& npc = MakeEnemy(o);
  // The graph declares the variable without a value, so it is filled in before the step after
  // which the clip must be playing.
  MachineOf(npc).FindVariable("door")->Set(engine::fsm::ObjectValue{engine::Ref<engine::SceneObject>(door), {}});
  Step();
  EXPECT_TRUE(clips.IsPlaying("open"));
  EXPECT_FALSE(clips.IsPlaying("creak"));
  const float from = GameTime::gameTime();
  ASSERT_TRUE(StepUntil([&] { return MachineOf(npc).ActiveStateName() == "Done"; }, 120));
  // At speed 2 the 0.6 s clip takes 0.3 s. The tolerance is two and a half frames, because the
  // clock is read after the clip has started and the end is only noticed on a whole frame.
  EXPECT_NEAR(GameTime::gameTime() - from, 0.3f, 2.5f / 60);   // 0.6 s at double speed
}

}  // namespace
}  // namespace game

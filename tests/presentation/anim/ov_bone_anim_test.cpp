/*
 * Tests OvBoneAnim, the animation facade over a BoneRig, with a skeleton read from the bones.json
 * fixture. The tests drive the facade and then look at the rig beneath it: state times and speeds,
 * bone colours, materials and the renderer. Completion is judged by real time, through listeners
 * that note when they were called. Stepping frames is what moves time forward and writes the tint,
 * so checks that depend on either come after a Step. Clips used are "idle", "swing" (half a
 * second), "die1" and "die2", with "fly" as the name that does not exist.
 */
#include "presentation/anim/ov_bone_anim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/bone/bone_renderer.h"
#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/time/time.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/camera.h"
#include "presentation/contracts/i_quib_camera.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::bone::BoneRig;

std::shared_ptr<const engine::bone::SkeletonData> Skeleton() {
  // Opened as binary so that the parser gets the file's bytes unchanged on every platform.
  std::ifstream in(std::string(QUIB_TEST_FIXTURES) + "/bones.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return engine::bone::ParseSkeleton(text.str(), "bones.json");
}

// Keeps the time of each call rather than a bare count, so a test can check both how often and how
// late a completion came.
struct Completions final : Trackable {
  std::vector<double> at;   // real time of each completion
  void Hit() { at.push_back(engine::Time::realTime()); }
};

/// A follow camera that sees a fixed box.
struct FollowCameraStub final : engine::Component, IQuibCamera {
  engine::Bounds cameraBounds() override { return view; }
  void SetFollowQuib(bool) override {}
  engine::Bounds view;
};

class OvBoneAnimTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterBoneTypes(registry);
  }

  // Builds the object while it is inactive, so the rig already has its skeleton and has automatic
  // play switched off when it and the facade wake. Every test therefore starts with no clip
  // playing.
  OvBoneAnim& Make(const std::string& name = "Slime") {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(false);
    BoneRig& rig = object.AddComponent<BoneRig>();
    rig.SetSkeletonData(Skeleton());
    rig.SetPlayAutomatically(false);
    OvBoneAnim& anim = object.AddComponent<OvBoneAnim>();
    object.SetActive(true);
    return anim;
  }
  static BoneRig& RigOf(OvBoneAnim& anim) { return *anim.GetComponent<BoneRig>(); }
};

// Pins down when a clip's completion is reported. The timer runs on the clip's authored length and
// is armed only by Play with the name of an existing clip. Pausing holds it back, but speed and
// Stop do not affect it.
TEST_F(OvBoneAnimTest, CompletionTimerTable) {
  struct Case {
    const char* name;
    std::function<void(OvBoneAnim&)> start;
    double pauseFor;     // seconds paused right after the start
    int completions;
    double after;        // seconds from the start to the completion
  };
  // "swing" lasts 0.5 seconds. At speed 2 it would be over after 0.25, yet the completion is still
  // expected at 0.5. A pause of 1 second moves it to 1.5. Two plays in a row give one completion,
  // since the second re-arms the same timer instead of adding another.
  const Case cases[] = {
      {"speed does not count", [](OvBoneAnim& a) { a.SetSpeed(2); a.Play("swing"); }, 0, 1, 0.5},
      {"a pause delays it", [](OvBoneAnim& a) { a.Play("swing"); }, 1.0, 1, 1.5},
      {"stop does not prevent it", [](OvBoneAnim& a) { a.Play("swing"); a.Stop(); }, 0, 1, 0.5},
      {"play again re-arms once", [](OvBoneAnim& a) { a.Play("swing"); a.Play("swing"); }, 0, 1, 0.5},
      {"PlayIfNotPlaying never", [](OvBoneAnim& a) { a.PlayIfNotPlaying("swing"); }, 0, 0, 0},
      {"Queue never", [](OvBoneAnim& a) { a.Queue("swing"); }, 0, 0, 0},
      {"Play() never", [](OvBoneAnim& a) { a.Play(); }, 0, 0, 0},
      {"a missing clip never", [](OvBoneAnim& a) { a.Play("fly"); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OvBoneAnim& anim = Make();
    Completions completions;
    anim.AddClipCompleted(AnimCallback::Of(completions, &Completions::Hit));
    Step();
    const double start = engine::Time::realTime();
    c.start(anim);
    if (c.pauseFor > 0) {
      anim.Pause(true);
      // Turns seconds into frames at 60 per second, with 0.5 added to round to the nearest: 1.0
      // gives 60 frames.
      Step(int(c.pauseFor * 60 + 0.5));
      anim.Pause(false);
    }
    // 150 frames are 2.5 seconds, well beyond the latest expected completion at 1.5, so a late or
    // repeated call would also be counted.
    Step(150);
    ASSERT_EQ(int(completions.at.size()), c.completions);
    if (c.completions == 1) {
      // The lower bound allows for rounding only, while the upper one allows two and a half
      // frames, because a completion can only be noticed when a frame runs.
      EXPECT_GE(completions.at[0] - start, c.after - 1e-4);
      EXPECT_LT(completions.at[0] - start, c.after + 2.5 * engine::test::FRAME);
    }
    // Destroyed within the loop, so that no animation from one case is still running in the next
    // and the listener outlives its caller.
    engine::DestroyNow(anim.Object());
  }
}

// The timer is disarmed before the listeners hear the end, so one that plays the clip again is told its
// end too.
TEST_F(OvBoneAnimTest, AClipPlayedAgainFromItsCompletionCompletesAgain) {
  struct Replayer final : Trackable {
    OvBoneAnim* anim = nullptr;
    std::vector<double> at;
    void Hit() {
      at.push_back(engine::Time::realTime());
      // Replays on the first call only. Without this condition the clip would go on completing
      // every half second for the whole 150 frames, and the count of two would fail.
      if (at.size() == 1) anim->Play("swing");
    }
  };
  OvBoneAnim& anim = Make();
  Replayer replayer;
  replayer.anim = &anim;
  anim.AddClipCompleted(AnimCallback::Of(replayer, &Replayer::Hit));
  Step();
  anim.Play("swing");
  Step(150);
  ASSERT_EQ(replayer.at.size(), 2u);
  EXPECT_GE(replayer.at[1] - replayer.at[0], 0.5 - 1e-4);
  EXPECT_LT(replayer.at[1] - replayer.at[0], 0.5 + 2.5 * engine::test::FRAME);
}

TEST_F(OvBoneAnimTest, PlayOfThePlayingClipRestartsIt) {
  OvBoneAnim& anim = Make();
  anim.Play("idle");
  Step(30);
  // 30 frames are about 0.5 seconds; the bound of 0.4 leaves room for a few frames of delay.
  EXPECT_GT(RigOf(anim).GetState("idle")->time(), 0.4f);
  anim.Play("idle");
  // Read without a Step in between, so the rewind must happen inside Play and not on the next
  // frame.
  EXPECT_EQ(RigOf(anim).GetState("idle")->time(), 0.0f);
  EXPECT_EQ(anim.currentClip(), "idle");
}

TEST_F(OvBoneAnimTest, PauseKeepsEachStatesSpeed) {
  OvBoneAnim& anim = Make();
  auto& states = RigOf(anim).states();
  states[0].SetSpeed(0.5f);
  states[1].SetSpeed(2.0f);
  anim.Pause(false);   // not paused: nothing
  anim.Pause(true);
  // The second pause must not save speeds again: they are all 0 by now, and resuming would then
  // restore 0 instead of 0.5 and 2.
  anim.Pause(true);
  EXPECT_EQ(states[0].speed(), 0.0f);
  anim.Pause(false);
  EXPECT_EQ(states[0].speed(), 0.5f);
  EXPECT_EQ(states[1].speed(), 2.0f);
  // A speed set while paused applies at once; resuming brings back the speeds from before the pause.
  anim.Pause(true);
  anim.SetSpeed(3.0f);
  EXPECT_EQ(states[2].speed(), 3.0f);
  anim.Pause(false);
  // The 3 set during the pause is lost here, because resuming writes back the value saved when the
  // pause began.
  EXPECT_EQ(states[1].speed(), 2.0f);
}

TEST_F(OvBoneAnimTest, PlayRandomClipPicksAmongTheMatchesOnly) {
  std::set<std::string> picked;
  // Each pass makes a fresh animation and a new random pick. If both clips are equally likely, the
  // chance that 40 passes miss one of them is 2 in 2^40.
  for (int i = 0; i < 40; ++i) {
    OvBoneAnim& anim = Make();
    anim.PlayRandomClip("die");
    ASSERT_TRUE(anim.currentClip().has_value());
    picked.insert(*anim.currentClip());
    // No clip matches this filter, so the call has nothing to pick from. It comes after the insert
    // and cannot affect the collected names.
    anim.PlayRandomClip("fly");
    engine::DestroyNow(anim.Object());
  }
  EXPECT_EQ(picked, (std::set<std::string>{"die1", "die2"}));
}

// Two animations are faded by different amounts and one is left alone. The untouched one shows
// that the shared default material is not changed, and the two different values show that faded
// animations do not share a copy either.
TEST_F(OvBoneAnimTest, AlphaReachesOnlyItsOwnMaterials) {
  OvBoneAnim& faded = Make("Faded");
  OvBoneAnim& other = Make("Other");
  OvBoneAnim& half = Make("Half");
  ASSERT_EQ(RigOf(faded).materials()[0], RigOf(other).materials()[0]);   // one shared default material
  faded.SetAlpha(0.5f);
  half.SetAlpha(0.25f);
  // The tint is written as part of the frame, so the materials are read only after a step.
  Step();
  EXPECT_FLOAT_EQ(RigOf(faded).materials()[0]->GetColor("_TintColor").a, 0.5f);
  EXPECT_FLOAT_EQ(RigOf(half).materials()[0]->GetColor("_TintColor").a, 0.25f);
  EXPECT_FLOAT_EQ(RigOf(other).materials()[0]->GetColor("_TintColor").a, 1.0f);
  // Written after every frame: other changes are overwritten.
  RigOf(faded).materials()[0]->SetColor("_TintColor", engine::Color::White());
  Step();
  EXPECT_FLOAT_EQ(RigOf(faded).materials()[0]->GetColor("_TintColor").a, 0.5f);
}

TEST_F(OvBoneAnimTest, ReplaceMaterialsCopiesOnceAndFreesWithTheAnimation) {
  OvBoneAnim& anim = Make();
  const engine::MaterialRef shared = RigOf(anim).materials()[0];
  const auto first = OvBoneAnim::ReplaceMaterials(&anim);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0], shared);
  // rfind with position 0 can only match at the start, which makes this a "begins with" test. The
  // part after the prefix is left open, apart from the closing bracket.
  EXPECT_EQ(first[0]->name().rfind(shared->name() + "(OvBoneAnim, ", 0), 0u);
  EXPECT_EQ(first[0]->name().back(), ')');
  EXPECT_EQ(RigOf(anim).materials()[0], first[0]);
  const auto second = OvBoneAnim::ReplaceMaterials(&anim);
  // A second call returns the copies already made; copying again would give a different pointer
  // and a longer name.
  EXPECT_EQ(second, first);
  // The cast gives the null pointer a definite type for the call; a null animation yields an empty
  // list.
  EXPECT_TRUE(OvBoneAnim::ReplaceMaterials(static_cast<OvAnim*>(nullptr)).empty());

  // A weak pointer watches the copy without keeping it alive, so it expires only when the last
  // owner has let go.
  std::weak_ptr<engine::Material> copy = first[0];
  const_cast<std::vector<engine::MaterialRef>&>(first).clear();
  const_cast<std::vector<engine::MaterialRef>&>(second).clear();
  engine::DestroyNow(anim.Object());
  Step();   // the object's memory goes at the end of the frame
  EXPECT_TRUE(copy.expired());
}

TEST_F(OvBoneAnimTest, OnCameraUsesTheFollowCameraElseTheGivenOne) {
  OvBoneAnim& anim = Make();
  Step();
  engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(5);
  EXPECT_TRUE(anim.OnCamera(&camera));   // no follow camera: the given camera's view
  EXPECT_FALSE(anim.OnCamera(nullptr));
  // Moves the view 100 units to the side, away from the animation at the origin, so the same
  // camera now answers false.
  cameraObject.GetTransform().SetPosition({100, 0, -10});
  EXPECT_FALSE(anim.OnCamera(&camera));
  FollowCameraStub& follow = engine::SceneObject::Create("FollowCamera").AddComponent<FollowCameraStub>();
  follow.view = engine::Bounds({0, 0, 0}, {20, 20, 20});
  IQuibCamera::Install(follow);
  // The given camera is still at x = 100, where it answered false a moment ago, so this true can
  // only come from the follow camera's box around the origin.
  EXPECT_TRUE(anim.OnCamera(&camera));   // the follow camera decides, whatever camera is given
  EXPECT_TRUE(anim.OnCamera(nullptr));
}

TEST_F(OvBoneAnimTest, ColourVisibilityAndClipQueries) {
  OvBoneAnim& anim = Make();
  anim.SetColor({1, 0, 0, 1});
  EXPECT_EQ(RigOf(anim).GetBoneColor("head"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(RigOf(anim).GetBoneColorWeight("body"), 1.0f);
  anim.SetIsHidden(true);
  EXPECT_TRUE(anim.isHidden());
  // Hiding works by disabling the rig's renderer; the object itself stays active.
  EXPECT_FALSE(RigOf(anim).renderer()->IsEnabled());
  EXPECT_EQ(anim.clipNames(), (std::vector<std::string>{"idle", "swing", "die1", "die2"}));
  EXPECT_FLOAT_EQ(anim.GetLength("swing"), 0.5f);
  EXPECT_EQ(anim.GetLength("fly"), 0.0f);
  EXPECT_EQ(anim.currentClip(), std::nullopt);
  EXPECT_EQ(anim.normalizedTime(), 0.0f);
  anim.SetNormalizedTime("swing", 0.5f);
  // Half of the 0.5 second clip is 0.25. Setting the time also enables the state, although the
  // clip was never played.
  EXPECT_FLOAT_EQ(RigOf(anim).GetState("swing")->time(), 0.25f);
  EXPECT_TRUE(RigOf(anim).GetState("swing")->enabled());
  EXPECT_EQ(OvBoneAnim::GetBoneTransform(&anim, "head"), &RigOf(anim).GetBone("head")->GetTransform());
  engine::test::LogCapture log;
  EXPECT_EQ(OvBoneAnim::GetBoneTransform(&anim, ""), nullptr);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " OvBoneAnim.GetBoneTransformation(Slime, ) had a problem. Returning null."));
}

}  // namespace
}  // namespace game

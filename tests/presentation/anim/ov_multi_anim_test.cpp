/*
 * Checks a group animator that passes its calls on to the animators of its child objects. The
 * tests build a parent that holds the group, hang recording animators beneath it and step one
 * frame, since members are gathered only then. They then compare the calls that reached each
 * child's back-end. Queries such as alpha or length are read from the group itself, with members
 * and without.
 */
#include "presentation/anim/ov_multi_anim.h"

#include <gtest/gtest.h>

#include "framework/utils/framework_errors.h"
#include "presentation/anim/ov_tween_anim.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::RecordedOvAnim;

class OvMultiAnimTest : public engine::test::EngineTest {
protected:
  // The child stays inactive while the animator is added and given its clips, so the clip list is
  // already filled when activation wakes the component.
  RecordedOvAnim& Member(engine::SceneObject& parent, const std::string& name, std::vector<std::string> clips) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    object.SetActive(false);
    RecordedOvAnim& anim = object.AddComponent<RecordedOvAnim>();
    anim.m_clips = std::move(clips);
    object.SetActive(true);
    return anim;
  }
};

TEST_F(OvMultiAnimTest, ReachesOnlyMembersWithTheClipAndLeavesOutItsOwnObject) {
  engine::SceneObject& group = engine::SceneObject::Create("Boss");
  OvMultiAnim& multi = group.AddComponent<OvMultiAnim>();
  // Sits on the group's own object. Its call list has to stay empty to the end, because the group
  // forwards to objects below it and not to its neighbours.
  RecordedOvAnim& beside = group.AddComponent<RecordedOvAnim>();
  RecordedOvAnim& body = Member(group, "Body", {"roar", "idle"});
  RecordedOvAnim& jaw = Member(group, "Jaw", {"idle"});
  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", &group);
  hidden.SetActive(false);
  RecordedOvAnim& asleep = hidden.AddComponent<RecordedOvAnim>();   // an inactive member is left out
  asleep.m_clips = {"roar", "idle"};
  Step();   // members are gathered at the first frame

  multi.Play("roar");
  EXPECT_EQ(body.m_backend.calls, std::vector<std::string>{"Play(roar)"});
  EXPECT_TRUE(jaw.m_backend.calls.empty());
  EXPECT_TRUE(beside.m_backend.calls.empty());
  multi.SetNormalizedTime("roar", 0.5f);
  // Jaw has no "roar" and recorded nothing from Play above, so this single Stop comes from
  // SetNormalizedTime: a member without the clip is stopped, while Play leaves it alone.
  EXPECT_EQ(jaw.m_backend.calls, std::vector<std::string>{"Stop()"});
  EXPECT_TRUE(multi.HasClip("idle"));
  EXPECT_FALSE(multi.HasClip("fly"));
  EXPECT_EQ(multi.GetLength("roar"), 1.0f);
  EXPECT_EQ(multi.alpha(), 1.0f);   // the mean of its members'
  EXPECT_TRUE(beside.m_backend.calls.empty());
  EXPECT_TRUE(asleep.m_backend.calls.empty());
}

TEST_F(OvMultiAnimTest, BuildsWithAMemberThatTakesNoSpeed) {
  engine::SceneObject& group = engine::SceneObject::Create("Menu");
  OvMultiAnim& multi = group.AddComponent<OvMultiAnim>();
  engine::SceneObject& tween = engine::SceneObject::Create("Tween", &group);
  tween.AddComponent<OvTweenAnim>();   // its back-end takes no speed
  RecordedOvAnim& other = Member(group, "Other", {"open"});
  // Capturing starts before the step that gathers the members, so the count of one covers both the
  // gathering and the Play after it.
  engine::test::LogCapture log;
  Step();
  multi.Play("open");
  EXPECT_EQ(other.m_backend.calls, std::vector<std::string>{"Play(open)"});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Tween"));
}

TEST_F(OvMultiAnimTest, WithoutMembersItAnswersNeutralValues) {
  OvMultiAnim& multi = engine::SceneObject::Create("Alone").AddComponent<OvMultiAnim>();
  Step();
  // With no members there is no mean to take, and the group answers fully opaque instead of
  // dividing by zero.
  EXPECT_EQ(multi.alpha(), 1.0f);
  EXPECT_FALSE(multi.isPlaying());
  EXPECT_FALSE(multi.OnCamera(nullptr));
  EXPECT_EQ(multi.bounds().Size(), engine::Vec3{});
  EXPECT_EQ(multi.currentClip(), std::nullopt);
}

}  // namespace
}  // namespace game

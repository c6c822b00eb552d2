/*
 * Checks an animator whose named clips each point to a tweener component and a direction. Playing
 * a clip enables its tweener, and the clip counts as playing until that tweener disables itself at
 * its end or Stop is called. The tests also cover duplicate and unknown names, and the
 * subscription to pause events that lasts while the component is enabled.
 */
#include "presentation/anim/ov_tween_anim.h"

#include <gtest/gtest.h>

#include "engine/ui/tweener_kinds.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class OvTweenAnimTest : public engine::test::EngineTest {
protected:
  // The tweener starts disabled, because an enabled one counts as running and would move before a
  // test plays it.
  engine::ui::ScaleTweener& MakeTweener(engine::SceneObject& object, float duration) {
    engine::SceneObject& child = engine::SceneObject::Create("tween", &object);
    auto& tweener = child.AddComponent<engine::ui::ScaleTweener>();
    tweener.SetDuration(duration);
    tweener.SetEnabled(false);
    return tweener;
  }
};

TEST_F(OvTweenAnimTest, TheFirstClipOfANameWinsAndPlayingFollowsTheTweener) {
  engine::SceneObject& object = engine::SceneObject::Create("Banner");
  OvTweenAnim& anim = object.AddComponent<OvTweenAnim>();
  auto& show = MakeTweener(object, 0.5f);
  auto& other = MakeTweener(object, 2.0f);
  // Two clips share the name "show", with 0.5 s and 2 s, so a length of 0.5 proves that the first
  // one is used. The flag on "hide" makes its tweener run in reverse.
  anim.m_tweenClips = {{"show", &show, false}, {"show", &other, false}, {"hide", &other, true}};
  engine::test::LogCapture log;
  EXPECT_FLOAT_EQ(anim.GetLength("show"), 0.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "] TweenAnim on Banner has multiple tween clips named show."));
  // The duplicated name is listed once, and the names come back in alphabetical order, not in list
  // order.
  EXPECT_EQ(anim.clipNames(), (std::vector<std::string>{"hide", "show"}));

  anim.Play("show");
  EXPECT_TRUE(anim.IsPlaying("show"));
  EXPECT_FALSE(anim.IsPlaying("hide"));
  // The 0.5 s tween needs about 30 frames, so the limit of 120 leaves ample room.
  StepUntil([&] { return !show.IsEnabled(); }, 120);
  EXPECT_FALSE(anim.IsPlaying("show"));
  anim.Play("hide");
  EXPECT_EQ(other.direction(), engine::ui::TweenDirection::Reverse);
  anim.Stop();
  EXPECT_FALSE(anim.IsPlaying("hide"));
  EXPECT_EQ(anim.GetLength("nothing"), 0.0f);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "} Could not find a clip named nothing. Returning zero seconds."));
}

TEST_F(OvTweenAnimTest, PausesAreIgnoredAndDisablingStopsListening) {
  engine::SceneObject& object = engine::SceneObject::Create("Sign");
  OvTweenAnim& anim = object.AddComponent<OvTweenAnim>();
  anim.Play();   // no clips: nothing
  EXPECT_NO_THROW(EventBus::instance().Raise(PauseEvent(true, true)));
  // The one listener is the animator's own subscription, which must be gone once the component is
  // disabled.
  EXPECT_EQ(EventBus::instance().ListenerCount<PauseEvent>(), 1u);
  anim.SetEnabled(false);
  EXPECT_EQ(EventBus::instance().ListenerCount<PauseEvent>(), 0u);
}

}  // namespace
}  // namespace game

/*
 * Checks when the autoplay component starts its next clip, by stepping the engine and reading the
 * commands a recording back-end collected. Make wires both components onto one object and keeps
 * the animation in m_anim for the tests to inspect. The recorded calls pile up until a test clears
 * them.
 */
#include "presentation/anim/autoplay_animation.h"

#include <gtest/gtest.h>

#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::RecordedOvAnim;

class AutoplayAnimationTest : public engine::test::EngineTest {
protected:
  /// An animation with the given clip lengths and an autoplay over all of them.
  AutoplayAnimation& Make(std::map<std::string, float, std::less<>> lengths) {
    engine::SceneObject& object = engine::SceneObject::Create("Idler");
    m_anim = &object.AddComponent<RecordedOvAnim>();
    // Set directly, since Awake fills in lengths only for names in the animation's own m_clips,
    // which stays empty here.
    m_anim->m_backend.lengths = lengths;
    AutoplayAnimation& autoplay = object.AddComponent<AutoplayAnimation>();
    autoplay.m_anim = m_anim;
    for (const auto& [name, length] : lengths) autoplay.m_clipsToPlay.push_back(name);
    return autoplay;
  }
  RecordedOvAnim* m_anim = nullptr;
};

TEST_F(AutoplayAnimationTest, SwitchesClipsOnRealTimeThroughAPause) {
  Make({{"blink", 0.5f}, {"stretch", 2.0f}});
  engine::Time::SetTimeScale(0.0f);   // a paused game: only real time moves
  EventBus::instance().Raise(PauseEvent(true, true));
  std::vector<std::pair<std::string, double>> plays;   // clip and real time it started
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    std::vector<std::string>& calls = m_anim->m_backend.calls;
    // Cuts the clip name out of the call: "Play(blink)" has 11 characters, so 5 are taken from
    // index 5.
    for (const std::string& call : calls)
      if (call.rfind("Play(", 0) == 0) plays.emplace_back(call.substr(5, call.size() - 6), engine::Time::realTime());
    calls.clear();
  }
  ASSERT_GE(plays.size(), 4u);
  for (std::size_t i = 0; i + 1 < plays.size(); ++i) {
    SCOPED_TRACE(plays[i].first);
    const double length = plays[i].first == "blink" ? 0.5 : 2.0;
    const double ran = plays[i + 1].second - plays[i].second;
    EXPECT_GT(ran, length);
    // Switches land on frame boundaries, so a 0.5 s blink may run up to two frames over; 1e-6
    // absorbs rounding.
    EXPECT_LE(ran, length + 2 * engine::test::FRAME + 1e-6);
  }
}

TEST_F(AutoplayAnimationTest, AClipOfLengthZeroIsReplacedAtTheNextFrame) {
  Make({{"flash", 0.0f}});
  Step();
  EXPECT_EQ(m_anim->m_backend.calls, std::vector<std::string>{"Play(flash)"});
  Step();
  // The list was not cleared, so two calls mean one per frame.
  EXPECT_EQ(m_anim->m_backend.calls.size(), 2u);
}

TEST_F(AutoplayAnimationTest, AnEmptyClipListWarnsAndSwitchesItOff) {
  AutoplayAnimation& autoplay = Make({});
  engine::test::LogCapture log;
  Step(3);
  EXPECT_FALSE(autoplay.IsEnabled());
  EXPECT_TRUE(m_anim->m_backend.calls.empty());
  // One warning over three frames: it is not repeated.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "Idler"));
}

}  // namespace
}  // namespace game

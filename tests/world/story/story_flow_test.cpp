// The story's flow actions on one-state graphs: the pause they raise, the hero held in place, the menu
// they open, and what they do without the camera or the hero.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "tests/world/story/story_test_fixture.h"

namespace game {
namespace {

/// Keeps the pause and menu requests raised on the bus.
struct Requests final : engine::Component {
  // Both kinds of request go into one list, so their order relative to each other is kept. The
  // object must be awake to hear them.
  void Awake() override {
    EventBus::instance().AddListener(*this, &Requests::Paused);
    EventBus::instance().AddListener(*this, &Requests::Menu);
  }
  // A pause that also stops the hero is noted as "pause 1 hero", a plain one as "pause 1", and its
  // release as "pause 0".
  void Paused(const PauseEvent& e) {
    seen.push_back(std::string("pause ") + (e.paused() ? "1" : "0") + (e.pauseQuib() ? " hero" : ""));
  }
  void Menu(const GuiEvent& e) { seen.push_back("open " + e.name() + (e.showScrim() ? " scrim" : "")); }
  std::vector<std::string> seen;
};

class StoryFlowTest : public test::StoryTest {
protected:
  // Reports where a fresh machine stands after two frames, so an action still waiting gives "Run".
  std::string RunOne(const std::string& actions) {
    engine::Fsm& script = MakeOneState(actions);
    Step(2);
    return script.ActiveStateName();
  }
};

TEST_F(StoryFlowTest, PauseAndGuiRaiseTheirRequestsAndFinish) {
  Requests& requests = engine::SceneObject::Create("Requests").AddComponent<Requests>();
  m_engine.WakeTree(requests.Object());
  EXPECT_EQ(RunOne(R"({"type": "PauseAction"})"), "Done");
  EXPECT_EQ(RunOne(R"({"type": "PauseAction", "fields": {"m_unpause": true}})"), "Done");
  EXPECT_EQ(RunOne(R"({"type": "GuiAction", "fields": {"m_guiName": "PauseMenu"}})"), "Done");
  // The missing " hero" suffix shows that neither pause request included him, and the GUI action
  // asks for the scrim without being told to.
  EXPECT_EQ(requests.seen, (std::vector<std::string>{"pause 1", "pause 0", "open PauseMenu scrim"}))
      << "the pause leaves the hero running";
}

TEST_F(StoryFlowTest, FreezeQuibPositionHoldsTheHeroUntilTheStateIsLeft) {
  MakeTaggedQuib(1, 3);
  engine::Fsm& script = MakeOneState(R"({"type": "FreezeQuibPosition"},
      {"type": "WaitForEventAction", "fields": {"m_eventId": "never"}})");
  Step();
  // The place is read after the state has been entered, so it is the one the action holds.
  const engine::Vec3 held = m_quib->quibPosition();
  // The push of 3 units is far above the tolerance of 0.05, so the final check passes only if he
  // was brought back.
  m_quib->GetTransform().SetPosition(held + engine::Vec3{3.0f, 0.0f, 0.0f});
  Step(3);
  EXPECT_EQ(script.ActiveStateName(), "Run") << "it never finishes by itself";
  EXPECT_NEAR(m_quib->quibPosition().x, held.x, 0.05f);
}

TEST_F(StoryFlowTest, WithoutCameraOrHeroTheActionsWarnAndFinishAndTheFollowWaitsForTheCamera) {
  struct Case {
    const char* action;
    const char* missing;
    const char* expected;
  };
  // The timed actions ask for 1 or 2 seconds yet must be done within two frames, so without a
  // camera they do not sit out their time. The freeze warns but stays in its state, and the follow
  // waits with no warning expected, which the null marks.
  const Case cases[] = {
      {R"({"type": "CameraClamp", "fields": {"m_clampCamera": true}})", "no camera", "Done"},
      {R"({"type": "ShakeCamera", "fields": {"m_duration": 1}})", "no camera", "Done"},
      {R"({"type": "CameraRelativeToPlayer"})", "no camera", "Done"},
      {R"({"type": "CameraRelativeTween", "fields": {"m_time": 2}})", "no camera", "Done"},
      {R"({"type": "CameraTweenToPlayer", "fields": {"m_time": 2}})", "no camera", "Done"},
      {R"({"type": "CameraPlayerViewportTween", "fields": {"m_time": 2}})", "no camera", "Done"},
      {R"({"type": "FreezeQuibPosition"})", "no hero", "Run"},
      {R"({"type": "CameraFollow", "fields": {"m_followPlayer": true}})", nullptr, "Run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // A capture for each case keeps one action's warning from satisfying the check of the next.
    engine::test::LogCapture log;
    EXPECT_EQ(RunOne(c.action), c.expected);
    if (c.missing != nullptr) {
      EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"state 'Run'", c.missing}));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

}  // namespace
}  // namespace game

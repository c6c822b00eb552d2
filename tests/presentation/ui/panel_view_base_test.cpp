/*
 * Checks two things about panels: that a view finds the panel on its own scene object and then
 * keeps it, and that the panel facade hands its requests to its back-end. The stub back-end
 * appends one line per recorded request to a list, so a single comparison at the end covers both
 * which requests arrived and in what order. Facade and back-end stand on different objects, which
 * lets the test tell their transforms apart.
 */
#include "presentation/ui/panel_view_base.h"

#include <gtest/gtest.h>

#include "framework/transitions/panel_transition.h"
#include "presentation/ui/ov_gesture.h"
#include "presentation/ui/ov_ui_checkbx.h"
#include "presentation/ui/ov_ui_pnl.h"
#include "presentation/ui/ov_ui_txt.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A panel facade over a back-end that records the requests it gets.
class StubPnl final : public OvUIPnl {
public:
  struct Backend final : UIPnl {
    engine::Transform* owner = nullptr;
    std::vector<std::string> calls;
    UIPnlEvent dismissed, broughtIn;
    UIPnlEvent& DismissCompleted() override { return dismissed; }
    UIPnlEvent& BringInCompleted() override { return broughtIn; }
    // Dereferences `owner`, so a test has to set that pointer before anything asks the back-end
    // for its transform.
    engine::Transform& transform() override { return *owner; }
    TransitionPtr PrepareTransition(const PanelTransition& t, OnTransitionFrameDelegate) override {
      calls.push_back("prepare " + std::string(t.name()));
      return nullptr;
    }
    void StartTransition(const PanelTransition& t) override { calls.push_back("start " + std::string(t.name())); }
    void BringInImmediate() override { calls.push_back("in now"); }
    void DismissImmediate() override { calls.push_back("out now"); }
  };
  UIPnl& pnl() override { return backend; }
  Backend backend;
};

class TestPanelView final : public PanelViewBase {};

class PanelViewBaseTest : public engine::test::EngineTest {};

TEST_F(PanelViewBaseTest, FindsThePanelOnItsOwnObjectOnceAndThePanelFacadeForwards) {
  engine::SceneObject& o = engine::SceneObject::Create("panel");
  TestPanelView& view = o.AddComponent<TestPanelView>();
  // An empty result must not be remembered: the same view has to find the panel that is added
  // next.
  EXPECT_EQ(view.panel(), nullptr);

  StubPnl& panel = o.AddComponent<StubPnl>();
  panel.backend.owner = &engine::SceneObject::Create("elsewhere").GetTransform();
  ASSERT_EQ(view.panel(), static_cast<UIPnl*>(&panel));
  o.AddComponent<StubPnl>();
  EXPECT_EQ(view.panel(), static_cast<UIPnl*>(&panel));   // kept

  // The facade answers with the transform of its own object, not with the back-end's, which
  // belongs to "elsewhere".
  EXPECT_EQ(&panel.transform(), &o.GetTransform());
  panel.StartTransition(PanelTransition::IN());
  panel.PrepareTransition(PanelTransition::OUT(), nullptr);
  panel.BringInImmediate();
  panel.DismissImmediate();
  EXPECT_EQ(panel.backend.calls,
            (std::vector<std::string>{"start in", "prepare out", "in now", "out now"}));
}

}  // namespace
}  // namespace game

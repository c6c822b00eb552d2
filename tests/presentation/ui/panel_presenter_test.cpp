/*
 * Takes a panel presenter through its states, from OUT through TRANSITIONING_IN to IN and back
 * through TRANSITIONING_OUT, and checks what happens when one move interrupts another. MakePanel
 * builds an inactive object with a view and two timed moves, one named "in" and one named "out".
 * The tests call the presenter, advance frames with Step or Settle, and then compare its state,
 * binding, position and hook log. The last tests count layout repositions and the event handlers
 * left behind.
 */
#include "presentation/ui/panel_presenter.h"

#include <gtest/gtest.h>

#include "framework/mvp/model.h"
#include "presentation/transitions/from_to_translation_comp.h"
#include "presentation/transitions/ui_pnl_comp.h"
#include "presentation/ui/ov_widget_panel_view.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A panel presenter that writes down when its hooks are asked for.
class PausePanelPresenter final : public PanelPresenter<NoModel, OvWidgetPanelView> {
public:
  // May stay null, in which case the hooks record nothing.
  std::vector<std::string>* log = nullptr;
  using PanelPresenter::layoutComponents;

protected:
  // Returning null adds no transition of its own; the override just records that the hook was
  // called.
  TransitionPtr AfterTransitionIn() override {
    if (log != nullptr) log->push_back("after in");
    return nullptr;
  }
  TransitionPtr BeforeTransitionOut() override {
    if (log != nullptr) log->push_back("before out");
    return nullptr;
  }
};

/// Counts its repositions.
class CountingLayout final : public LayoutPlacement {
public:
  // Both overloads add to the same count, so it does not matter which one the presenter calls.
  void Reposition() override { ++repositions; }
  void Reposition(engine::Camera*) override { ++repositions; }
  int repositions = 0;
};

class PanelPresenterTest : public engine::test::EngineTest {
protected:
  /// An inactive panel object "Pause" with a presenter, its view, a panel and 1 s "in" and "out" moves.
  PausePanelPresenter& MakePanel(bool withView = true) {
    engine::SceneObject& o = engine::SceneObject::Create("Pause");
    o.SetActive(false);
    if (withView) {
      o.AddComponent<OvWidgetPanelView>();
      o.AddComponent<UIPnlComp>();
      // The in move ends at the origin, where the out move starts, and the out move ends at y =
      // 10. The final position therefore tells which move finished last.
      m_in = &AddMove(o, "in", {0, -10, 0}, {0, 0, 0});
      m_out = &AddMove(o, "out", {0, 0, 0}, {0, 10, 0});
    }
    // Added after the view, the panel and the moves, so they are all present when the presenter is
    // created.
    PausePanelPresenter& p = o.AddComponent<PausePanelPresenter>();
    p.log = &m_hooks;
    return p;
  }
  static FromToTranslationComp& AddMove(engine::SceneObject& o, const char* name, engine::Vec3 from, engine::Vec3 to) {
    FromToTranslationComp& c = o.AddComponent<FromToTranslationComp>();
    c.SetPositions(from, to);
    c.WithDur(1.0f);
    c.SetTransitionName(name);
    return c;
  }
  /// Handlers left on a component: on its own event and on the step it forwards to.
  static std::size_t Handlers(FromToTranslationComp& c) {
    return c.Completed().Count() + c.timedTransitionDelegate()->Completed.Count();
  }
  // 70 frames outlast the 1 s moves; a test below finds the panel still moving after 30.
  void Settle() { Step(70); }

  std::vector<std::string> m_hooks;
  FromToTranslationComp* m_in = nullptr;
  FromToTranslationComp* m_out = nullptr;
};

TEST_F(PanelPresenterTest, ANewPresenterIsOutAndItsOutChainIsNamedAfterItsObject) {
  PausePanelPresenter& p = MakePanel();
  EXPECT_EQ(p.state(), PanelTransitionState::OUT);
  EXPECT_FALSE(p.isInOrTransitioningIn());
  // Preparing only builds the chain, whose name is the object's name plus "-tranout". Nothing is
  // started, so activeTransition stays null.
  EXPECT_EQ(p.PrepareTransitionOut(false)->transitionName(), "Pause-tranout");
  EXPECT_EQ(p.activeTransition(), nullptr) << "prepared transitions are not tracked";
}

TEST_F(PanelPresenterTest, TransitionInActivatesBindsAndRunsTheInTransition) {
  struct Case {
    const char* name;
    bool ensureBind;
    bool bound;
  };
  const Case cases[] = {{"binds an unbound presenter", true, true}, {"leaves it unbound when told", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PausePanelPresenter& p = MakePanel();
    p.SetEnsureResetBindGoOnTransitionIn(c.ensureBind);
    // The object is inactive at this point, so the call has to activate it itself. In the second
    // case the move runs as well, although the presenter stays unbound.
    p.TransitionIn();
    EXPECT_TRUE(p.Object().ActiveSelf());
    EXPECT_EQ(p.isBound(), c.bound);
    EXPECT_EQ(p.state(), PanelTransitionState::TRANSITIONING_IN) << "before the call returns";
    EXPECT_TRUE(m_in->isTransitionRunning());
    Step(30);
    EXPECT_EQ(p.state(), PanelTransitionState::TRANSITIONING_IN);
    Settle();
    EXPECT_EQ(p.state(), PanelTransitionState::IN);
    EXPECT_TRUE(p.isInOrTransitioningIn());
    EXPECT_EQ(p.Object().GetTransform().Position(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(p.activeTransition(), nullptr);
    // Removes this panel before the next case builds another "Pause"; MakePanel then points m_in
    // and m_out at the new moves.
    engine::DestroyNow(p.Object());
  }
}

TEST_F(PanelPresenterTest, TransitionOutDuringTransitionInFinishesTheInFirst) {
  PausePanelPresenter& p = MakePanel();
  p.TransitionIn();
  Step(10);
  p.TransitionOut(true);
  // Fatal on purpose of the two lines below, which index the vector and must not run if it is
  // shorter.
  ASSERT_GE(m_hooks.size(), 2u);
  EXPECT_EQ(m_hooks[0], "after in") << "the transition-in ends before the transition-out begins";
  EXPECT_EQ(m_hooks[1], "before out");
  EXPECT_EQ(p.state(), PanelTransitionState::TRANSITIONING_OUT);
  // The object stays active while the out move plays. Deactivating it, unbinding and letting go of
  // the view are seen once that move has ended.
  EXPECT_TRUE(p.Object().ActiveSelf());
  Settle();
  EXPECT_EQ(p.state(), PanelTransitionState::OUT);
  EXPECT_FALSE(p.Object().ActiveSelf());
  EXPECT_FALSE(p.isBound());
  EXPECT_FALSE(p.HasView());
}

TEST_F(PanelPresenterTest, TransitionInDuringTransitionOutFinishesTheOutAndComesBackWhole) {
  struct Case {
    const char* name;
    int framesIntoOut;
  };
  // Zero frames means the out is interrupted before a single Step, and 55 is shortly before its 1
  // s is over.
  for (const Case& c : {Case{"at once", 0}, Case{"a few frames in", 10}, Case{"near the end", 55}}) {
    SCOPED_TRACE(c.name);
    PausePanelPresenter& p = MakePanel();
    p.TransitionIn();
    Settle();
    p.TransitionOut(true);
    Step(c.framesIntoOut);
    p.TransitionIn();
    EXPECT_EQ(p.state(), PanelTransitionState::TRANSITIONING_IN);
    EXPECT_TRUE(p.Object().ActiveSelf());
    EXPECT_TRUE(p.isBound());
    Settle();
    EXPECT_EQ(p.state(), PanelTransitionState::IN);
    EXPECT_TRUE(p.Object().ActiveSelf());
    EXPECT_TRUE(p.HasView());
    // A finished out move leaves the panel at y = 10, so the in move has to bring it back to 0,
    // and the out must not keep running and pull it away again.
    EXPECT_EQ(p.Object().GetTransform().Position(), engine::Vec3(0, 0, 0)) << "not left where the out stopped";
    EXPECT_FALSE(m_out->isTransitionRunning());
    engine::DestroyNow(p.Object());
  }
}

TEST_F(PanelPresenterTest, OutWithoutAViewIsOutAtOnceAndKeepsTheObjectActive) {
  // Without a view no moves are added either, so m_in and m_out stay null in this test.
  PausePanelPresenter& p = MakePanel(false);
  // MakePanel returns an inactive object; it is activated here so that the last state check means
  // something.
  p.Object().SetActive(true);
  p.TransitionOut(false);
  EXPECT_EQ(p.state(), PanelTransitionState::OUT);
  EXPECT_TRUE(p.Object().ActiveSelf());
  EXPECT_TRUE(m_hooks.empty()) << "the view's steps are skipped";
}

TEST_F(PanelPresenterTest, TransitionOutImmediateRunsEveryStepAtOnceAndStaysBound) {
  PausePanelPresenter& p = MakePanel();
  p.TransitionIn();
  Settle();
  p.TransitionOutImmediate();
  EXPECT_EQ(p.state(), PanelTransitionState::OUT);
  EXPECT_FALSE(p.Object().ActiveSelf());
  // Unlike the finished TransitionOut(true) in the tests above, the immediate form leaves the
  // presenter bound.
  EXPECT_TRUE(p.isBound());
  EXPECT_NE(p.activeTransition(), nullptr) << "the wrapping chain ends at the runner's next pass";
  Step(1);
  EXPECT_EQ(p.activeTransition(), nullptr);
}

TEST_F(PanelPresenterTest, UnbindingWhileInGoesOutWithoutPlayingTheOut) {
  PausePanelPresenter& p = MakePanel();
  p.TransitionIn();
  Settle();
  p.Unbind();
  EXPECT_EQ(p.state(), PanelTransitionState::OUT);
  // The state jumps straight to OUT: the out move is not started, and the view is let go in the
  // same call.
  EXPECT_FALSE(m_out->isTransitionRunning());
  EXPECT_FALSE(p.HasView());
}

TEST_F(PanelPresenterTest, GoAndTransitionInWithGivesTheModelThenComesIn) {
  PausePanelPresenter& p = MakePanel();
  p.GoAndTransitionInWith(NoModel::INSTANCE());
  EXPECT_EQ(p.GetModel(), NoModel::INSTANCE().get());
  EXPECT_TRUE(p.isBound());
  EXPECT_EQ(p.state(), PanelTransitionState::TRANSITIONING_IN);
}

TEST_F(PanelPresenterTest, DismissImmediateRepositionsEachLayoutComponentOnce) {
  PausePanelPresenter& p = MakePanel();
  CountingLayout& own = p.Object().AddComponent<CountingLayout>();
  engine::SceneObject& other = engine::SceneObject::Create("Anchor");
  CountingLayout& extra = other.AddComponent<CountingLayout>();
  engine::SceneObject& gone = engine::SceneObject::Create("Gone");
  CountingLayout& destroyed = gone.AddComponent<CountingLayout>();
  // Holds one live entry, one null and one destroyed just below, after the list was set. With the
  // panel's own layout the live ones number two, as checked next.
  p.SetAdditionalLayoutComponents({engine::Ref<LayoutPlacement>(&extra), nullptr, engine::Ref<LayoutPlacement>(&destroyed)});
  engine::DestroyNow(gone);
  EXPECT_EQ(p.layoutComponents().size(), 2u);
  p.Object().SetActive(true);
  // Each dismissal must add exactly one, so a component collected twice, or a list that grew with
  // each call, would break the count.
  for (int i = 1; i <= 3; ++i) {
    p.DismissImmediate();
    EXPECT_EQ(own.repositions, i);
    EXPECT_EQ(extra.repositions, i);
  }
  p.TransitionIn();
  EXPECT_EQ(own.repositions, 4) << "the transition-in repositions through the same step";
}

TEST_F(PanelPresenterTest, OpeningAndClosingOftenLeavesNoHandlersBehind) {
  PausePanelPresenter& p = MakePanel();
  p.TransitionIn();
  Settle();
  p.TransitionOut(true);
  Settle();
  // The baseline is the count after one full cycle and not zero, so handlers that remain after
  // normal use are allowed. One handler left behind per cycle would add 100.
  const std::size_t inAfterOne = Handlers(*m_in);
  const std::size_t outAfterOne = Handlers(*m_out);
  for (int i = 0; i < 100; ++i) {
    p.TransitionIn();
    // The two conditions mix the timings: the in is cut short at once or after 3 frames, and the
    // out either finishes, when i is a multiple of 3, or is itself interrupted by the next
    // TransitionIn. For example, i = 0 does both waits and i = 1 does neither.
    if (i % 2 == 0) Step(3);
    p.TransitionOut(true);   // cuts the transition-in short every time
    if (i % 3 == 0) Settle();
  }
  Settle();
  EXPECT_EQ(p.state(), PanelTransitionState::OUT);
  EXPECT_EQ(Handlers(*m_in), inAfterOne);
  EXPECT_EQ(Handlers(*m_out), outAfterOne);
}

}  // namespace
}  // namespace game

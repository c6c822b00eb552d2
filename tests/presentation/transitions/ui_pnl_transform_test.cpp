/*
 * Covers how a panel finds the transition components on its object by name, runs them for "in" and
 * "out", and reports completion. Most tests build an object, add named components, let a panel
 * collect them and then either step frames or finish at once. Results are read from component
 * state, received messages, playing voices, the log and a Dial that shows the clip pose.
 * Components have to be in place before the panel first looks them up, because the table is built
 * once.
 */
#include "presentation/transitions/ui_pnl_transform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "framework/transitions/chain_transition.h"
#include "framework/transitions/join_transition.h"
#include "framework/transitions/panel_transition.h"
#include "presentation/transitions/from_to_translation_comp.h"
#include "presentation/transitions/ov_anim_transition.h"
#include "presentation/transitions/ov_transition_sound.h"
#include "presentation/transitions/ui_pnl_comp.h"
#include "presentation/ui/ov_widget_pnl.h"
#include "engine/ui/panel.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/transitions/transition_test_support.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// Hears "OnTransitionStart" and writes down the names.
struct StartListener final : engine::Component, OnTransitionStartReceiver {
  void OnTransitionStart(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

/// Counts a panel's completion events.
struct PanelWatcher final : Trackable {
  int bringIn = 0, dismiss = 0;
  // Kept so a test can check which panel object the event hands over.
  UIPnl* last = nullptr;
  void OnBringIn(UIPnl& p) {
    ++bringIn;
    last = &p;
  }
  void OnDismiss(UIPnl& p) {
    ++dismiss;
    last = &p;
  }
  void Watch(UIPnl& p) {
    p.BringInCompleted().Add(*this, &PanelWatcher::OnBringIn);
    p.DismissCompleted().Add(*this, &PanelWatcher::OnDismiss);
  }
};

class UIPnlTransformTest : public test::TransitionTest {
protected:
  // The sound manager is given the address of m_prefs, so TearDown takes it out again before that
  // member is destroyed.
  void SetUp() override {
    engine::AudioStage::Current().Install(m_engine, true);
    auto impl = std::make_unique<Simple2DAudioManagerImpl>(&m_prefs);
    AudioManager::SetImpl(std::move(impl));
  }
  void TearDown() override { AudioManager::SetImpl(nullptr); }

  // Adds a move from x 0 to x 1; an empty name leaves the component unnamed.
  static FromToTranslationComp& Move(engine::SceneObject& o, const std::string& name, float seconds = 1.0f) {
    FromToTranslationComp& c = o.AddComponent<FromToTranslationComp>();
    c.SetPositions({0, 0, 0}, {1, 0, 0});
    c.WithDur(seconds);
    if (!name.empty()) c.SetTransitionName(name);
    return c;
  }
  // Counts voices still in the engine's list, so a clip must outlast the steps between its play
  // and the check.
  static int PlaysOf(const engine::AudioClip& clip) {
    const auto& voices = engine::Audio::Voices();
    return int(std::count_if(voices.begin(), voices.end(), [&](const engine::Voice& v) { return v.clip == clip; }));
  }

  engine::Preferences m_prefs;
};

TEST_F(UIPnlTransformTest, GroupsTheObjectsTransitionComponentsByExactName) {
  engine::SceneObject& o = engine::SceneObject::Create("Panel");
  FromToTranslationComp& in1 = Move(o, "in");
  FromToTranslationComp& in2 = Move(o, "in");
  FromToTranslationComp& out = Move(o, "out");
  FromToTranslationComp& unnamed1 = Move(o, "");
  FromToTranslationComp& capital = Move(o, "In");
  FromToTranslationComp& unnamed2 = Move(o, "");
  engine::SceneObject& child = engine::SceneObject::Create("Child", &o);
  Move(child, "out");   // another object: not the panel's
  UIPnlTransform panel(o.GetTransform());

  EXPECT_EQ(panel.PrepareTransition(PanelTransition::OUT(), {}), out.AsTransition()) << "one component: itself";
  // Only unnamed components take a number: "In" was added between these two, yet the second is
  // still "unset-2".
  EXPECT_EQ(unnamed1.transitionName(), "unset-1");
  EXPECT_EQ(unnamed2.transitionName(), "unset-2");
  EXPECT_EQ(panel.transitionsByName().at("unset-2").front(), unnamed2.AsTransition());
  EXPECT_EQ(panel.transitionsByName().at("In").front(), capital.AsTransition());

  TransitionPtr in = panel.PrepareTransition(PanelTransition::IN(), {});
  auto join = std::dynamic_pointer_cast<JoinTransition>(in);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->subtransitionCount(), 2u);
  EXPECT_NE(panel.PrepareTransition(PanelTransition::IN(), {}), in) << "a new join per request";
  std::vector<std::string> order;
  // The actions are attached to the components after the join was made, and the join still fires
  // them, in the order the components were added.
  in1.WithCompletedAction([&](Transition&) { order.push_back("first"); });
  in2.WithCompletedAction([&](Transition&) { order.push_back("second"); });
  in->CompleteEarly();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(out.isTransitionRunning());
}

TEST_F(UIPnlTransformTest, NamesAreLowerCaseAndTheTableIsBuiltOnce) {
  engine::SceneObject& o = engine::SceneObject::Create("Panel");
  FromToTranslationComp& capital = Move(o, "In");
  UIPnlTransform panel(o.GetTransform());
  EXPECT_EQ(panel.PrepareTransition(PanelTransition::IN(), {}), nullptr);
  panel.StartTransition(PanelTransition::IN());
  panel.BringInImmediate();
  EXPECT_FALSE(capital.isTransitionRunning());
  // The move ends at x 1, so an x of 0 shows that the differently cased "In" was not taken for
  // "in".
  EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 0.0f) << "nothing ran";

  Move(o, "in");   // added after the table was built
  EXPECT_EQ(panel.PrepareTransition(PanelTransition::IN(), {}), nullptr);
}

TEST_F(UIPnlTransformTest, CompletionEventsFollowTheInAndOutTransitions) {
  engine::SceneObject& o = engine::SceneObject::Create("Panel");
  Move(o, "in");
  Move(o, "in", 2.0f);
  Move(o, "out");
  UIPnlComp& comp = o.AddComponent<UIPnlComp>();
  UIPnl& panel = comp.pnl();
  PanelWatcher watcher;
  // Subscribes through the component, while the event is expected to pass the inner panel that
  // pnl() returns.
  watcher.Watch(comp);

  panel.BringInImmediate();
  EXPECT_EQ(watcher.bringIn, 1) << "once for the two \"in\" components";
  EXPECT_EQ(watcher.last, &panel);

  panel.StartTransition(PanelTransition::OUT());
  EXPECT_EQ(watcher.dismiss, 0);
  // Seventy steps outlast the one-second "out". The same count later completes only the shorter
  // "in", and the further 60 carry the two-second one to its end.
  Step(70);
  EXPECT_EQ(watcher.dismiss, 1);

  panel.StartTransition(PanelTransition::IN());
  Step(70);
  EXPECT_EQ(watcher.bringIn, 1) << "the slower \"in\" still runs";
  Step(60);
  EXPECT_EQ(watcher.bringIn, 2);
  panel.DismissImmediate();
  EXPECT_EQ(watcher.dismiss, 2);
}

TEST_F(UIPnlTransformTest, AStartedInPlaysItsSoundOnceAndEachComponentSendsItsOwnMessage) {
  // The clip shares the transition's name because the step below is given no clip name of its own
  // and looks for "in".
  engine::SceneObject& o = Animated("Panel", {"in"});
  OvAnimTransition& anim = o.AddComponent<OvAnimTransition>();
  anim.SetTransitionName("in");
  OvTransitionSound& sound = o.AddComponent<OvTransitionSound>();
  sound.SetPlayOnTransitionName("in");
  const engine::AudioClip click = test::MakeTestClip(5.0f, "click");
  sound.SetAudioToPlay(click);
  StartListener& listener = o.AddComponent<StartListener>();
  UIPnlTransform panel(o.GetTransform());

  auto chain = std::make_shared<ChainTransition>()->Add(panel.PrepareTransition(PanelTransition::IN(), {}));
  chain->StartTransition();
  EXPECT_EQ(PlaysOf(click), 1);
  anim.StartTransition(Now(), false);   // already running: no message
  EXPECT_EQ(PlaysOf(click), 1);
  EXPECT_EQ(listener.names, std::vector<std::string>{"in"});

  Step(80);
  ASSERT_TRUE(chain->isTransitionComplete());
  anim.StartTransition();   // the plain forms send nothing
  EXPECT_EQ(listener.names.size(), 1u);
  // Ends the run begun above, so that the first step is idle again when the new panel starts it.
  anim.CompleteEarly();

  OvAnimTransition& second = o.AddComponent<OvAnimTransition>();
  second.SetTransitionName("in");
  second.SetClipName("in");
  // A new panel is needed because the earlier one built its table before the second step was
  // added.
  UIPnlTransform fresh(o.GetTransform());
  fresh.PrepareTransition(PanelTransition::IN(), {})->StartTransition(Now(), true);
  // One message from the first start plus one from each of the two animation steps makes three.
  EXPECT_EQ(listener.names, (std::vector<std::string>{"in", "in", "in"}));
  EXPECT_EQ(PlaysOf(click), 2) << "the sound manager's replay guard takes one click per frame";
}

TEST_F(UIPnlTransformTest, AnAnimStepWithoutItsClipWarnsAndCompletesAtOnce) {
  engine::SceneObject& root = engine::SceneObject::Create("Menus");
  engine::SceneObject& o = Animated("Panel", {"open"});
  // The parent gives the object the path "Menus/Panel" that the warning is expected to contain.
  o.GetTransform().SetParent(&root.GetTransform());
  OvAnimTransition& anim = o.AddComponent<OvAnimTransition>();
  // The object only holds a clip called "open", so the lookup by transition name fails.
  anim.SetTransitionName("in");
  engine::test::LogCapture log;
  anim.StartTransition();
  EXPECT_TRUE(anim.isTransitionComplete());
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[0] Menus/Panel no clip for name 'in'"));

  anim.SetClipName("open");   // a new step for the new clip
  anim.StartTransition();
  EXPECT_TRUE(anim.isTransitionRunning());
  anim.CompleteEarly();
  EXPECT_NEAR(DialOf(o), 10.0f, 1e-4f);
}

TEST_F(UIPnlTransformTest, BringingInAnAnimPanelAtOnceShowsTheClipsLastFrame) {
  engine::SceneObject& o = Animated("Panel", {"in", "out"});
  o.AddComponent<engine::ui::Panel>();
  o.AddComponent<OvAnimTransition>().SetTransitionName("in");
  OvAnimTransition& out = o.AddComponent<OvAnimTransition>();
  out.SetTransitionName("out");
  // Overrides the default lookup by transition name, which would have picked the "out" clip.
  // Played forward, that clip would end at 10, so the 0 below shows that "in" ran backwards.
  out.SetClipName("in");
  out.SetReverse(true);
  OvWidgetPnl& facade = o.AddComponent<OvWidgetPnl>();
  facade.BringInImmediate();
  EXPECT_NEAR(DialOf(o), 10.0f, 1e-4f);
  facade.DismissImmediate();
  EXPECT_NEAR(DialOf(o), 0.0f, 1e-4f);
}

TEST_F(UIPnlTransformTest, APanelDestroyedWhileComingInHoldsNothingUp) {
  engine::SceneObject& o = engine::SceneObject::Create("Panel");
  FromToTranslationComp& in = Move(o, "in");
  // Five seconds is far more than the seven steps taken, so the move cannot finish by itself.
  in.WithDur(5.0f);
  UIPnlTransform panel(o.GetTransform());
  bool after = false;
  auto chain = std::make_shared<ChainTransition>()->Add(panel.PrepareTransition(PanelTransition::IN(), {}));
  // Queued behind the move, so it runs only once the chain gets past the destroyed panel's
  // transition.
  chain->AddAction([&after] { after = true; });
  chain->StartTransition();
  Step(5);
  engine::Destroy(o);
  // Gives the engine frames in which to carry out the destruction and the chain to move on.
  Step(2);
  EXPECT_TRUE(chain->isTransitionComplete());
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace game

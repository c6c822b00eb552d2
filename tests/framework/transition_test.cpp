/*
 * Drives transitions in two ways. Most tests start one with false as the second argument and pass
 * times to UpdateTransition by hand, which needs no engine and makes each frame exact. The runner
 * tests let a start enter the transition in the shared runner, which updates its entries newest
 * first on each pass. A recording transition notes its hooks, so the order of starts, completions
 * and handlers can be compared as text. Proxies and chains are checked for when they ask their
 * factories and for handlers left on shared transitions.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "framework/transitions/chain_transition.h"
#include "framework/transitions/conditional_transition.h"
#include "framework/transitions/instant_action_transition.h"
#include "framework/transitions/jit_transition.h"
#include "framework/transitions/join_transition.h"
#include "framework/transitions/panel_transition.h"
#include "framework/transitions/stubbed_update_transition_proxy.h"
#include "framework/transitions/timed_transition_base.h"
#include "framework/transitions/transition_runner.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::test::CallLog;

/// A timed transition that records its hooks and every displayed fraction.
class RecordingTimed final : public TimedTransitionBase {
public:
  // The log may be null; the hooks then skip it, while the counters and displayed values are still
  // kept.
  RecordingTimed(CallLog* log, std::string name) : m_log(log) { SetTransitionName(std::move(name)); }
  std::vector<float> shown;
  // Negative until the start hook runs, so it cannot be mistaken for a start at time 0.
  float lastStart = -1.0f;
  int updates = 0;

protected:
  void DoStartTransition(float time) override {
    lastStart = time;
    if (m_log) m_log->Add("start " + transitionName() + " " + Fmt(time));
  }
  // Counts calls of the hook, not of UpdateTransition, which is what lets a test see updates held
  // back by a delay. The base version does the timing, display and completion.
  void DoUpdateTransition(float time, float dt) override {
    ++updates;
    TimedTransitionBase::DoUpdateTransition(time, dt);
  }
  void SetDisplayPctComplete(float pct) override { shown.push_back(pct); }
  void DoComplete() override {
    if (m_log) m_log->Add("complete " + transitionName());
  }
  void DoCompleteEarly() override {
    if (m_log) m_log->Add("early " + transitionName());
  }

private:
  // One decimal keeps the log text stable for float times, for example "start late 0.0".
  static std::string Fmt(float t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", t);
    return buf;
  }
  CallLog* m_log;
};

// Returns the transition unstarted, so a caller can still add a delay or a completion handler.
std::shared_ptr<RecordingTimed> Timed(CallLog* log, std::string name, float dur) {
  auto t = std::make_shared<RecordingTimed>(log, std::move(name));
  t->SetDur(dur);
  return t;
}

// The entry text is copied into the action but the log is held by reference, so the log must
// outlive the transition.
TransitionPtr Action(CallLog& log, std::string entry) {
  return std::make_shared<InstantActionTransition>(
      std::vector<InstantActionTransition::Action>{[&log, entry] { log.Add(entry); }});
}

// At 1.2 step a has passed its duration of 1 and b starts in that same update. At 2.2 b has run
// for 1.0 and completes, and the chain with it. A chain runs one timed step at a time and does not
// give the overshoot of 0.2 to the next.
TEST(ChainTransition, EachStepStartsAtTheFrameThatReachesIt) {
  CallLog log;
  auto a = Timed(&log, "a", 1.0f);
  auto b = Timed(&log, "b", 1.0f);
  auto chain = std::make_shared<ChainTransition>()->Add({a, b});
  chain->StartTransition(0.0f, false);
  struct Frame { float time; bool aDone, bDone; };
  const Frame frames[] = {{0.0f, false, false}, {0.6f, false, false}, {1.2f, true, false}, {2.2f, true, true}};
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.time);
    chain->UpdateTransition(f.time, 0.6f);
    EXPECT_EQ(a->isTransitionComplete(), f.aDone);
    EXPECT_EQ(b->isTransitionComplete(), f.bDone);
  }
  EXPECT_FLOAT_EQ(b->lastStart, 1.2f);   // not 1.0, where the first step ended
  EXPECT_TRUE(chain->isTransitionComplete());
}

TEST(ChainTransition, EmptyChainWaitsForItsFirstUpdateWhileAnEmptyJoinCompletesAtStart) {
  auto chain = std::make_shared<ChainTransition>();
  chain->StartTransition(0.0f, false);
  // The start finds no step to begin and leaves the completion to the first update, so a caller
  // cannot rely on an empty chain being done at once.
  EXPECT_FALSE(chain->isTransitionComplete());
  EXPECT_TRUE(chain->isTransitionRunning());
  chain->UpdateTransition(0.0f, 0.0f);
  EXPECT_TRUE(chain->isTransitionComplete());

  auto join = std::make_shared<JoinTransition>();
  join->StartTransition(0.0f, false);
  EXPECT_TRUE(join->isTransitionComplete());
}

// Each action completes as it starts, so the chain goes on to the next within the same call and is
// complete without an update.
TEST(ChainTransition, InstantActionsRunInOrderWithinTheStartAndNullsAreSkipped) {
  CallLog log;
  auto chain = std::make_shared<ChainTransition>()->Add({Action(log, "1"), nullptr, Action(log, "2")});
  chain->AddAction([&log] { log.Add("3"); });
  chain->StartTransition(0.0f, false);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(chain->isTransitionComplete());
}

// Steps that have not started are completed early too, so their effects are not lost: the action
// still runs, c is ended and the factory is still asked. The chain's own handler comes after the
// last step.
TEST(ChainTransition, CompleteEarlyCompletesEveryElementInOrderThenRaisesOnce) {
  CallLog log;
  auto a = Timed(&log, "a", 1.0f);
  auto chain = std::make_shared<ChainTransition>()->Add({a, Action(log, "action"), Timed(&log, "c", 1.0f)});
  // The log entry inside the factory shows when it is asked: not when it is added, but when the
  // completion reaches this step.
  chain->AddJIT([&log] {
    log.Add("jit built");
    return Timed(&log, "d", 1.0f);
  });
  chain->WithCompletedAction([&log](Transition&) { log.Add("chain completed"); });
  chain->StartTransition(0.0f, false);
  // Drops the "start a" entry, leaving what the early completion does.
  log.Clear();
  chain->CompleteEarly();
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"early a", "action", "early c", "jit built", "early d",
                                                     "chain completed"}));
  chain->Complete();
  chain->CompleteEarly();
  EXPECT_EQ(log.Entries().size(), 6u);   // completing again raises nothing
}

// A step's completion handler appends two more steps while the chain is still going through its
// list. A walk that fixed its length beforehand would stop after the first step and complete too
// soon.
TEST(ChainTransition, StepsAddedByAStepWhileTheChainWalksItsListAreReached) {
  struct Case { const char* name; bool early; std::vector<std::string> expected; };
  const Case cases[] = {
      {"during the start", false, {"first", "added 1", "added 2"}},
      {"during an early completion", true, {"early slow", "added 1", "added 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    auto chain = std::make_shared<ChainTransition>();
    // The chain owns its step, the step its handler; a strong pointer back to the chain in the
    // handler would keep all three alive for good.
    std::weak_ptr<ChainTransition> weak = chain;
    auto grow = [&log, weak](Transition&) {
      if (auto owner = weak.lock()) {
        for (const char* entry : {"added 1", "added 2"}) owner->AddAction([&log, entry] { log.Add(entry); });
      }
    };
    // The action completes during the start, so the handler runs there. The slow step needs 5
    // seconds, so its handler waits for CompleteEarly.
    TransitionPtr step = c.early ? TransitionPtr(Timed(&log, "slow", 5.0f)) : Action(log, "first");
    step->WithCompletedAction(grow);
    chain->Add({step});
    chain->StartTransition(0.0f, false);
    if (c.early) {
      log.Clear();
      chain->CompleteEarly();
    }
    EXPECT_EQ(log.Entries(), c.expected);
    EXPECT_TRUE(chain->isTransitionComplete());
  }
}

// Started at 10 with a delay of 0.5, updates count from 10.5 on: those at 10.25 and 10.49 do not
// reach the hook, the one at 10.5 does. The start hook runs at once, with the undelayed time.
TEST(TransitionBase, DelayHoldsBackUpdatesButNotTheStartHook) {
  auto t = Timed(nullptr, "t", 1.0f);
  t->WithDelay(0.5f);
  t->StartTransition(10.0f, false);
  EXPECT_FLOAT_EQ(t->lastStart, 10.0f);
  t->UpdateTransition(10.25f, 0.25f);
  t->UpdateTransition(10.49f, 0.24f);
  EXPECT_EQ(t->updates, 0);
  t->UpdateTransition(10.5f, 0.01f);
  EXPECT_EQ(t->updates, 1);
  EXPECT_EQ(t->ToString(), "[RecordingTimed t]");
}

// Halfway, at 1 of 2 seconds, the display shows 0.75, as 1 - 0.5 * 0.5 gives, while pctComplete
// reads 0.5. At 3 seconds, past the end, both stop at 1.
TEST(TimedTransition, DisplayEasesOutToExactlyOneWhilePctCompleteIsLinear) {
  auto t = Timed(nullptr, "t", 2.0f);
  t->StartTransition(0.0f, false);
  EXPECT_TRUE(t->shown.empty());   // the display is first set at the first update
  struct Step { float time, shown, pct; bool done; };
  const Step steps[] = {{0.0f, 0.0f, 0.0f, false}, {1.0f, 0.75f, 0.5f, false}, {3.0f, 1.0f, 1.0f, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    t->UpdateTransition(s.time, 1.0f);
    EXPECT_FLOAT_EQ(t->shown.back(), s.shown);
    EXPECT_FLOAT_EQ(t->pctComplete(), s.pct);
    EXPECT_EQ(t->isTransitionComplete(), s.done);
  }
  EXPECT_EQ(t->shown.size(), 3u);   // completion does not set the display again
}

TEST(TimedTransition, ZeroDurationCompletesAtItsFirstUpdateShowingTheEnd) {
  engine::Engine engine;   // the easing's error line reads the engine time
  engine::test::LogCapture logs;
  auto t = Timed(nullptr, "t", 0.0f);
  t->StartTransition(0.0f, false);
  // A zero duration does not complete within the start; one update is needed to show the end
  // state.
  EXPECT_FALSE(t->isTransitionComplete());
  t->UpdateTransition(0.0f, 0.0f);
  EXPECT_TRUE(t->isTransitionComplete());
  ASSERT_EQ(t->shown.size(), 1u);
  EXPECT_FLOAT_EQ(t->shown[0], 1.0f);
  // pctComplete stays at 0 although the transition has finished, so completion has to be read from
  // isTransitionComplete.
  EXPECT_FLOAT_EQ(t->pctComplete(), 0.0f);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
}

// Each condition logs its name when asked. The list ends at "second", so "third" was not evaluated
// although it would be true.
TEST(ConditionalTransition, TakesTheFirstTrueBranchAndAsksNoFurther) {
  CallLog log;
  auto branch = [&log](const char* name, bool value) {
    return [&log, name, value] {
      log.Add(name);
      return value;
    };
  };
  auto second = Timed(nullptr, "second", 1.0f);
  auto cond = std::make_shared<ConditionalTransition>()
                  ->If(branch("first", false), Timed(nullptr, "first", 1.0f))
                  ->If(branch("second", true), second)
                  ->If(branch("third", true), Timed(nullptr, "third", 1.0f));
  cond->StartTransition(0.0f, false);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(second->isTransitionRunning());
  // The proxy hands out the very transition of the chosen branch.
  EXPECT_EQ(cond->proxyTransition(), second);

  // With no true branch and no else there is nothing to wait for, so the start itself completes
  // it.
  auto none = std::make_shared<ConditionalTransition>()->If([] { return false; }, Timed(nullptr, "x", 1.0f));
  none->StartTransition(0.0f, false);
  EXPECT_TRUE(none->isTransitionComplete());
}

// A panel's transition can outlive many short-lived proxies around it. Each proxy listens to its
// completion and has to remove that handler again, or the list would grow with every opening.
TEST(ProxyTransition, CompletesOnceAndLeavesNoHandlerOnASharedTransition) {
  auto shared = Timed(nullptr, "panel", 1.0f);
  int completions = 0;
  for (int open = 0; open < 100; ++open) {
    auto jit = std::make_shared<JITTransition>([shared] { return shared; });
    jit->WithCompletedAction([&completions](Transition&) { ++completions; });
    jit->StartTransition(0.0f, false);
    jit->Complete();
    // The second call must not raise the handler again, or the total would be 200 instead of 100.
    jit->Complete();
    EXPECT_TRUE(jit->isTransitionComplete());
  }
  EXPECT_EQ(completions, 100);
  EXPECT_EQ(shared->Completed.Count(), 0u);

  // A proxy freed before its transition completed is never called and leaves nothing behind either.
  auto other = Timed(nullptr, "other", 1.0f);
  {
    auto jit = std::make_shared<JITTransition>([other] { return other; });
    jit->StartTransition(0.0f, false);
    // The start attaches the proxy's handler to the inner transition, which is still running when
    // the block ends.
    EXPECT_EQ(other->Completed.Count(), 1u);
  }
  EXPECT_EQ(other->Completed.Count(), 0u);
  // Completes after the proxy is gone; a handler left behind would reach into freed memory here.
  other->Complete();
}

// Here the inner transition ends by itself instead of through the proxy. The proxy must notice,
// complete once and detach, whichever way it came by the inner transition.
TEST(ProxyTransition, EveryKindLetsGoOfASharedTransitionThatCompletesOnItsOwn) {
  using Wrap = std::function<TransitionPtr(const TransitionPtr&)>;
  struct Case { const char* name; Wrap wrap; };
  const Case cases[] = {
      {"jit", [](const TransitionPtr& t) { return std::make_shared<JITTransition>([t] { return t; }); }},
      {"conditional branch",
       [](const TransitionPtr& t) { return std::make_shared<ConditionalTransition>()->If([] { return true; }, t); }},
      {"conditional else",
       [](const TransitionPtr& t) { return std::make_shared<ConditionalTransition>()->If([] { return false; }, nullptr)->Else(t); }},
      {"stubbed", [](const TransitionPtr& t) { return std::make_shared<StubbedUpdateTransitionProxy>(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shared = Timed(nullptr, "panel", 1.0f);
    int completions = 0;
    for (int open = 0; open < 100; ++open) {
      // A new proxy around the same transition each round, so a handler left from an earlier one
      // would show up in the count below.
      TransitionPtr proxy = c.wrap(shared);
      proxy->WithCompletedAction([&completions](Transition&) { ++completions; });
      proxy->StartTransition(0.0f, false);
      shared->StartTransition(0.0f, false);   // the stubbed proxy leaves the start to its owner
      // One handler, although the inner transition may have been started twice: by the proxy and
      // by the line above.
      ASSERT_EQ(shared->Completed.Count(), 1u);
      shared->UpdateTransition(1.0f, 1.0f);   // completes by itself
      EXPECT_TRUE(proxy->isTransitionComplete());
      EXPECT_EQ(shared->Completed.Count(), 0u);
    }
    EXPECT_EQ(completions, 100);
  }
}

// Start asks once (1), Complete asks again (2), a second start again (3). A null answer is not
// stored, so a factory that has something to offer later can still be heard. The completion
// handler runs for the first start alone.
TEST(ProxyTransition, ANullFactoryResultIsAskedOncePerStartOrCompletionAndNotRemembered) {
  int asked = 0;
  int completions = 0;
  auto jit = std::make_shared<JITTransition>([&asked]() -> TransitionPtr {
    ++asked;
    return nullptr;
  });
  jit->WithCompletedAction([&completions](Transition&) { ++completions; });
  jit->StartTransition(0.0f, false);
  EXPECT_EQ(asked, 1);   // finding none, the start completes the proxy without asking a second time
  EXPECT_TRUE(jit->isTransitionComplete());
  EXPECT_EQ(completions, 1);
  jit->Complete();
  EXPECT_EQ(asked, 2);
  jit->StartTransition(0.0f, false);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(completions, 1);

  // The same holds for a conditional with no true branch: its conditions are evaluated once per start.
  int evaluated = 0;
  // Finding no true branch completes the proxy from within its start, and that completion must not
  // evaluate the conditions a second time.
  auto cond = std::make_shared<ConditionalTransition>()->If(
      [&evaluated] {
        ++evaluated;
        return false;
      },
      Timed(nullptr, "never", 1.0f));
  cond->StartTransition(0.0f, false);
  EXPECT_EQ(evaluated, 1);
  EXPECT_TRUE(cond->isTransitionComplete());
}

TEST(PanelTransition, NamesAreCaseInsensitiveAndRegisteredOnce) {
  // Compares addresses: the lookup returns the one registered object, not an equal copy.
  EXPECT_EQ(&PanelTransition::Get("IN"), &PanelTransition::IN());
  EXPECT_EQ(PanelTransition::IN().name(), "in");
  EXPECT_TRUE(PanelTransition::OUT_BACK().MatchesName("Out-Back"));
  // The cast gives the null a character pointer type. A null name matches nothing and does not
  // throw.
  EXPECT_FALSE(PanelTransition::OUT_BACK().MatchesName(static_cast<const char*>(nullptr)));
  // The whole name has to match; "out" being the beginning of "out-back" is not enough.
  EXPECT_FALSE(PanelTransition::OUT().MatchesName("out-back"));
  try {
    // Constructing is what registers a name, so the clash shows as an exception from the
    // constructor. Its text has the name in lower case, while the failed lookup below repeats the
    // caller's spelling.
    PanelTransition duplicate("In");
    FAIL() << "a duplicate name was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Duplicate PanelTransition name: 'in'");
  }
  try {
    PanelTransition::Get("Sideways");
    FAIL() << "an unknown name was found";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "No PanelTransition matching name 'Sideways'");
  }
  EXPECT_TRUE(PanelTransitionEqualityComparer::INSTANCE(PanelTransition::IN(), PanelTransition::Get("in")));
}

class TransitionRunnerTest : public engine::test::EngineTest {};

// The runner does not look for an entry it already has. Two entries mean two updates of the same
// transition in one frame.
TEST_F(TransitionRunnerTest, StartingTwiceStandsTwiceInTheRunner) {
  auto t = Timed(nullptr, "t", 1.0f);
  t->StartTransition();
  t->StartTransition();
  ASSERT_NE(TransitionRunner::Existing(), nullptr);
  EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 2u);
  Step();
  EXPECT_EQ(t->updates, 2);
}

// The first pass updates newer, then older, which completes at once and starts late from its
// handler. The pass does not visit late, but the runner holds it: with older gone, newer and late
// make 2 entries. The second pass updates it.
TEST_F(TransitionRunnerTest, NewestFirstAndAnAdditionFromAHandlerWaitsForTheNextFrame) {
  CallLog log;
  auto late = Timed(&log, "late", 1.0f);
  auto older = Timed(&log, "older", 0.0f);
  older->WithCompletedAction([&log, late](Transition&) {
    log.Add("older done");
    late->StartTransition();
  });
  auto newer = Timed(&log, "newer", 5.0f);
  // Passing true enters the transition in the runner although the start time is given by hand.
  older->StartTransition(0.0f, true);
  newer->StartTransition(0.0f, true);
  log.Clear();
  engine::test::LogCapture quiet;   // the zero duration logs its easing error
  // Runs one pass directly with a chosen time, so no engine frame comes in between.
  TransitionRunner::Existing()->RunPass(0.0f, 0.0f);
  EXPECT_EQ(newer->updates, 1);
  EXPECT_EQ(late->updates, 0);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"complete older", "older done", "start late 0.0"}));
  EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 2u);
  TransitionRunner::Existing()->RunPass(0.1f, 0.1f);
  EXPECT_EQ(late->updates, 1);
}

// The transitions complete in their first update, so the order of the log is the order of the
// pass.
TEST_F(TransitionRunnerTest, EachPassUpdatesTheNewestEntryFirst) {
  CallLog log;
  engine::test::LogCapture quiet;   // zero durations log their easing error
  // The temporary pointer is gone after each start, so the runner's own reference has to keep the
  // transition alive until it completes.
  for (const char* name : {"a", "b", "c"}) Timed(&log, name, 0.0f)->StartTransition(0.0f, true);
  log.Clear();
  TransitionRunner::Existing()->RunPass(0.0f, 0.0f);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"complete c", "complete b", "complete a"}));
  EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 0u);
}

// Completing a transition does not need the runner's help; the next pass finds the entry already
// complete and removes it.
TEST_F(TransitionRunnerTest, ATransitionCompletedFromOutsideIsDroppedWithoutAnUpdate) {
  auto t = Timed(nullptr, "t", 1.0f);
  t->StartTransition();
  t->Complete();
  Step();
  EXPECT_EQ(t->updates, 0);
  EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 0u);
}

// bad is started last and so comes first in each pass. Its handler throws when the half second is
// over, and good must still get its update in that frame.
TEST_F(TransitionRunnerTest, AThrowingHandlerIsLoggedCompletedEarlyAndThePassGoesOn) {
  engine::test::LogCapture logs;
  CallLog log;
  auto bad = Timed(&log, "bad", 0.5f);
  bad->WithCompletedAction([](Transition&) { throw std::runtime_error("handler broke"); });
  auto good = Timed(&log, "good", 10.0f);
  good->StartTransition();
  bad->StartTransition();
  Step(60);
  EXPECT_TRUE(bad->isTransitionComplete());
  EXPECT_EQ(good->updates, 60);   // updated on every frame, including the one where the other threw
  EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 1u);
  // One line and not two: ending the failed transition does not raise its broken handler again.
  ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "[RecordingTimed bad]"));
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "handler broke"));
}

/// A timed step whose update, and whose early completion, may throw.
class FaultyTimed final : public TimedTransitionBase {
public:
  // The two flags are independent, so the failure of an update can be tested with and without a
  // second failure while cleaning up.
  FaultyTimed(bool throwInUpdate, bool throwWhenEarly) : m_throwInUpdate(throwInUpdate), m_throwWhenEarly(throwWhenEarly) {
    SetTransitionName("faulty");
    SetDur(1.0f);
  }

protected:
  // Throws before the base version runs, so the transition is still incomplete when the runner has
  // to deal with it.
  void DoUpdateTransition(float time, float dt) override {
    if (m_throwInUpdate) throw std::runtime_error("update broke");
    TimedTransitionBase::DoUpdateTransition(time, dt);
  }
  void DoCompleteEarly() override {
    if (m_throwWhenEarly) throw std::runtime_error("early completion broke");
  }
  void SetDisplayPctComplete(float) override {}

private:
  bool m_throwInUpdate, m_throwWhenEarly;
};

// The runner logs a failure, then completes the transition early. If that fails as well, a second
// line follows. The chain gives 2 because its early completion reaches the same factory, which
// throws again.
TEST_F(TransitionRunnerTest, FailuresOfUpdatesFactoriesAndEarlyCompletionsStayInsideThePass) {
  struct Case {
    const char* name;
    std::function<TransitionPtr()> make;
    int errors;             // the failure, and a second line when completing early fails too
    const char* lastError;  // found in the last error line
  };
  const Case cases[] = {
      {"an update throws", [] { return std::make_shared<FaultyTimed>(true, false); }, 1, "update broke"},
      {"its early completion throws again", [] { return std::make_shared<FaultyTimed>(true, true); }, 2,
       "early completion broke"},
      {"a chain reaches a throwing factory",
       [] {
         return std::make_shared<ChainTransition>()
             ->Add({Timed(nullptr, "first", 0.1f)})
             ->AddJIT([]() -> TransitionPtr { throw std::runtime_error("factory broke"); });
       },
       2, "factory broke"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;
    auto good = Timed(nullptr, "good", 100.0f);
    // Started before the failing one, so each pass comes to it second; 30 updates in 30 frames
    // show that no failure cut a pass short.
    good->StartTransition();
    TransitionPtr bad = c.make();
    bad->StartTransition();
    ASSERT_EQ(TransitionRunner::Existing()->RunningCount(), 2u);
    Step(30);
    EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 1u);   // the failed one is gone, the good one stays
    EXPECT_EQ(good->updates, 30);
    const std::vector<std::string> errors = logs.Texts(engine::LogLevel::Error);
    ASSERT_EQ(static_cast<int>(errors.size()), c.errors);
    // The first line names the transition held by the runner, which is the chain and not the step
    // that failed inside it.
    EXPECT_NE(errors.front().find(bad->ToString()), std::string::npos) << errors.front();
    EXPECT_NE(errors.back().find(c.lastError), std::string::npos) << errors.back();
    // Completed and then dropped by one more frame, so the next case begins with an empty runner
    // and its count of 2 holds.
    good->Complete();
    Step();
  }
}

// The runner belongs to the scene and is gone after a load, together with its entries. A later
// start makes a new one holding its own transition alone.
TEST_F(TransitionRunnerTest, ASceneLoadDropsTheRunnerAndTheNextStartMakesANewOne) {
  m_engine.Scenes().SetBuildList({"fresh"});
  m_engine.Scenes().SetBuilder([](engine::Scene&, const std::string&, int) { return true; });
  // Kept by a pointer of its own, so its counter can still be read after the runner has gone.
  auto held = Timed(nullptr, "held", 10.0f);
  held->StartTransition();
  EngineUpdateTransitionRunner* first = TransitionRunner::Existing();
  ASSERT_NE(first, nullptr);
  m_engine.Scenes().LoadScene(0);
  // The load takes effect while frames are stepped, not within LoadScene.
  Step(2);
  EXPECT_EQ(TransitionRunner::Existing(), nullptr);
  // Frames before the switch may have updated it, so the count is taken here and compared instead
  // of expecting zero.
  const int updatesBefore = held->updates;
  Step();
  EXPECT_EQ(held->updates, updatesBefore);   // nothing drives it any more
  Timed(nullptr, "next", 1.0f)->StartTransition();
  ASSERT_NE(TransitionRunner::Existing(), nullptr);
  EXPECT_EQ(TransitionRunner::Existing()->RunningCount(), 1u);
}

}  // namespace
}  // namespace game

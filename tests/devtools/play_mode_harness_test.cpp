// The in-game test harness: the lines a run writes for sub-tests that pass, fail and time out, the waits,
// the assertions' "FAIL: " lines, and the runner's clean-up of the test object.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/playmode/ov_play_mode_test.h"
#include "devtools/playmode/ov_play_mode_test_runner.h"
#include "devtools/playmode/play_mode_asserts.h"
#include "devtools/playmode/play_mode_events.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/texture.h"
#include "framework/events/delegate.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

/// Three sub-tests: one done at once, one that fails a frame later and one that never ends.
class SubTests final : public OvPlayModeTest {
public:
  // Names and callbacks are locals: temporaries with destructors inside a co_await expression are
  // mishandled by the compiler.
  engine::Routine RunAll() override {
    std::string instant = "Instant", failing = "Failing", never = "Never";
    // The co_return is what makes this lambda a coroutine, as it has nothing to wait for. None of
    // the three lambdas captures anything: a coroutine reads its captures through the closure
    // object, which may be gone by the time it resumes.
    AsyncTestFunction done = [](AsyncTestResult& r) -> engine::Routine {
      r.success = true;
      co_return;
    };
    // Waiting one frame means that the first poll finds this sub-test still running, so its result
    // is seen at a later poll.
    AsyncTestFunction fails = [](AsyncTestResult& r) -> engine::Routine {
      co_await engine::NextFrame();
      r.success = false;
    };
    // Never writes a result and never returns, so the timeout alone can end it. The counter tells
    // the test how many frames it was resumed for.
    AsyncTestFunction forever = [](AsyncTestResult&) -> engine::Routine {
      for (;;) {
        ++neverSteps;
        co_await engine::NextFrame();
      }
    };
    // Each sub-test is awaited before the next begins, so the log holds a start line and a result
    // line in turn, never interleaved.
    co_await RunAsyncTest(std::move(instant), std::move(done));
    co_await RunAsyncTest(std::move(failing), std::move(fails));
    co_await RunAsyncTest(std::move(never), std::move(forever), 2.0f);
    finished = true;
  }
  // Static, because the test reads it after the runner has destroyed the object.
  static inline int neverSteps = 0;
  bool finished = false;
};

/// A source whose one event is listed for the waits.
struct Clicker final : engine::Component {
  Delegate<> Clicked{"Clicker.Clicked"};
};
// Has no event registered for it, so waiting on it takes the path of the missing event.
struct Silent final : engine::Component {};

// Waits three times: on a source without the event, on one that is clicked in time, and on one
// that stays quiet. The runner creates the object itself, so the sources go in and the results
// come out through static members.
class EventWaits final : public OvPlayModeTest {
public:
  engine::Routine RunAll() override {
    std::string first = "Clicked", second = "Clicked", third = "Clicked";   // locals, as in SubTests
    // With no event to listen to, the wait still lasts its full 0.5 s instead of returning at
    // once.
    co_await WaitForEvent(*silent, std::move(first), 0.5f);
    co_await WaitForEvent(*clicker, std::move(second), 1.0f);   // the test clicks during this one
    // Read directly after the wait returns and before the next one adds a handler, so a zero
    // proves that the wait removed its own.
    afterFirst = clicker->Clicked.Count();
    co_await WaitForEvent(*clicker, std::move(third), 0.5f);   // and not during this one
    finished = true;
  }
  static inline Silent* silent = nullptr;
  static inline Clicker* clicker = nullptr;
  // Starts at a value the delegate would not have here, so the expected 0 can only come from the
  // assignment in RunAll.
  static inline std::size_t afterFirst = 99;
  static inline bool finished = false;
};

/// Throws from its body a frame in; remembers its object.
class Throwing final : public OvPlayModeTest {
public:
  // Stored as a Ref when the object wakes, so the test can later ask whether the runner destroyed
  // it, even though the body never finishes.
  void Awake() override { object = engine::Ref<engine::SceneObject>(Object()); }
  engine::Routine RunAll() override {
    co_await SetUp();
    engine::SceneObject& marked = engine::SceneObject::Create("Marked");
    // Taken before TearDown destroys the object; the plain reference may not be used after that.
    const engine::Ref<engine::SceneObject> markedRef(marked);
    MarkForCleanup(&marked.GetTransform());
    // A null transform must be accepted, and must not keep TearDown from destroying the object
    // marked before it.
    MarkForCleanup(nullptr);
    co_await TearDown();
    // Recorded before the throw, as nothing after the throw runs.
    markedGone = markedRef.Get() == nullptr;
    // Puts the throw into a resumed frame, so the exception has to be dealt with while the engine
    // is stepping.
    co_await engine::NextFrame();
    throw std::runtime_error("the body failed");
  }
  static inline engine::Ref<engine::SceneObject> object;
  static inline bool markedGone = false;
};

class PlayModeHarnessTest : public engine::test::EngineTest {
protected:
  OvPlayModeTestRunner& Runner() {
    return engine::SceneObject::Create("Runner").AddComponent<OvPlayModeTestRunner>();
  }
  /// The engine time written in a harness line: the number after the last "][" (or the first "[").
  static float TimeIn(const std::string& line) {
    // In "[SubTests:: Never][1.5] RESULT=FAIL" the last "][" is at index 17, so the number starts
    // at 19 and ends before the bracket at 22, giving 1.5. A line without "][" is read from index
    // 1, just after its opening bracket.
    const std::size_t open = line.rfind("][") != std::string::npos ? line.rfind("][") + 2 : 1;
    return std::stof(line.substr(open, line.find(']', open) - open));
  }
};

TEST_F(PlayModeHarnessTest, SubTestsLogTheirStartAndResultAndATimeOutStopsTheirRoutines) {
  engine::test::LogCapture log;
  OvPlayModeTestRunner& runner = Runner();
  // The routine runs up to its first wait inside this call, so the test object can be looked up
  // without a step.
  runner.StartRoutine(runner.RunPlayModeTest<SubTests>());
  engine::SceneObject* made = m_engine.Scenes().FindObject("SubTests");
  ASSERT_NE(made, nullptr) << "the test's object is named after its class";
  // The raw pointer is good only until the runner destroys the object, so the wait below asks the
  // Ref.
  const engine::Ref<engine::SceneObject> testObject(*made);
  // A value of -1 means that the timeout has not been seen yet, which makes the condition below
  // take its snapshot once only.
  int stepsAtTimeout = -1;
  ASSERT_TRUE(StepUntil([&] {
    // The step count is saved at the first check that finds the timeout line. If the routine went
    // on afterwards, the final count would be higher.
    if (stepsAtTimeout < 0 && log.HasContaining(LogLevel::Info, "RESULT=FAIL(TIMEOUT")) stepsAtTimeout = SubTests::neverSteps;
    return testObject.Get() == nullptr;
  }, 600)) << "the object goes once RunAll ends";

  const std::vector<std::string> lines = log.Texts(LogLevel::Info);
  // Two lines for each of the three sub-tests. The count must hold before the loop, which uses the
  // same index for the table of expected texts.
  ASSERT_EQ(lines.size(), 6u);
  // Each pair gives the start and the end of a line. The engine time between them is left out here
  // and checked separately through TimeIn.
  const char* expected[][2] = {{"[SubTests:: Instant][", "] Running test..."},
                               {"[SubTests:: Instant][", "] RESULT=SUCCESS"},
                               {"[SubTests:: Failing][", "] Running test..."},
                               {"[SubTests:: Failing][", "] RESULT=FAIL"},
                               {"[SubTests:: Never][", "] Running test..."},
                               {"[SubTests:: Never][", "] RESULT=FAIL(TIMEOUT after 2 seconds)"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A backwards search limited to position 0 returns 0 exactly when the line starts with the
    // text.
    EXPECT_EQ(lines[i].rfind(expected[i][0], 0), 0u) << lines[i];
    // Comparing the very end of the line tells a plain RESULT=FAIL from one that goes on with the
    // timeout.
    EXPECT_EQ(lines[i].substr(lines[i].size() - std::string(expected[i][1]).size()), expected[i][1]) << lines[i];
  }
  EXPECT_LT(TimeIn(lines[1]) - TimeIn(lines[0]), 0.05f) << "seen complete at the first poll, after the set-up frame";
  EXPECT_GE(TimeIn(lines[3]) - TimeIn(lines[2]), 0.1f) << "a sub-test running on is polled every 0.1 s";
  // The timeout is noticed at a poll, so it may come up to 0.1 s late, plus a frame or so. The
  // tolerance leaves room for that.
  EXPECT_NEAR(TimeIn(lines[5]) - TimeIn(lines[4]), 2.0f, 0.15f);
  // Two seconds at 60 frames a second are about 120 steps, while being resumed at the 0.1 s polls
  // alone would give about 20.
  EXPECT_GT(stepsAtTimeout, 100);
  EXPECT_EQ(SubTests::neverSteps, stepsAtTimeout) << "the timed-out sub-test was stopped";
  // Failed and timed-out sub-tests are reported as information, not as errors.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayModeHarnessTest, EventWaitsNameAMissingEventAndLeaveNoHandlerBehind) {
  // Links the name to the delegate member for this type. The waits find the event by that name, so
  // it is registered before the routine starts.
  PlayModeEvents::Register<Clicker>("Clicked", &Clicker::Clicked);
  engine::test::LogCapture log;
  OvPlayModeTestRunner& runner = Runner();
  Silent& silent = engine::SceneObject::Create("Quiet").AddComponent<Silent>();
  Clicker& clicker = engine::SceneObject::Create("Button").AddComponent<Clicker>();
  // Set before the routine starts, because RunAll uses both pointers straight away.
  EventWaits::silent = &silent;
  EventWaits::clicker = &clicker;
  runner.StartRoutine(runner.RunPlayModeTest<EventWaits>());
  // No step has been taken yet: the missing event is reported as soon as the first wait begins.
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"No event 'Clicked' on source type Silent"}));
  // Forty frames of 1/60 s are about 0.67 s: the first wait has run out at 0.5 s, and the second,
  // which lasts until about 1.5 s, is still listening.
  Step(40);   // past the first wait's 0.5 s
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u) << "the wait for the flag runs out, then the wait for the event";
  // The search begins at the bracket that closes the time, so the time itself is free. The rest is
  // matched letter for letter and has to change together with the logged message.
  EXPECT_NE(warnings[0].find("] EventWaits::WaitFor(). Expected condidition m_received did not occur in 0.5 seconds"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("] EventWaits::WaitForEvent(). Expected event Clicked did not dispatch in 0.5 seconds"),
            std::string::npos)
      << warnings[1];
  EXPECT_EQ(clicker.Clicked.Count(), 1u) << "the second wait listens";
  // Clicks while the second wait holds its handler; the wait returns during the steps that follow.
  clicker.Clicked.Invoke();
  // One second of frames is enough for the second wait to see the click and for the third to use
  // up its 0.5 s.
  Step(60);
  // A wait that runs out logs two warnings, so the third brings the count from 2 to 4 and the
  // clicked one adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4) << "only the third wait runs out";
  EXPECT_TRUE(EventWaits::finished);
  EXPECT_EQ(EventWaits::afterFirst, 0u) << "the received wait took its handler off";
  EXPECT_EQ(clicker.Clicked.Count(), 0u) << "nor did the timed-out wait leave one";
}

TEST_F(PlayModeHarnessTest, TheRunnerDestroysTheTestObjectAfterAThrowingBodyAndTearDownTheMarkedObjects) {
  engine::test::LogCapture log;
  OvPlayModeTestRunner& runner = Runner();
  runner.StartRoutine(runner.RunPlayModeTest<Throwing>());
  // Shows that the object did exist. Without this, the null expected below would also pass if the
  // test had never been created.
  ASSERT_NE(Throwing::object.Get(), nullptr);
  // The exception must not come out of this call; it ends up in the error log instead.
  Step(5);
  EXPECT_TRUE(Throwing::markedGone);
  EXPECT_EQ(Throwing::object.Get(), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "the body failed"));
}

TEST(PlayModeAsserts, FailuresLogTheirLineAndReturnFalse) {
  // The variable has the same name as the namespace, yet engine:: still works below, because a
  // name in front of :: is looked up among namespaces and types and not among variables.
  engine::Engine engine;
  engine::test::LogCapture log;
  using A = PlayModeAsserts;
  // The assertions run while this table is being filled. A braced list is evaluated from first to
  // last, so the log lines come in table order, and the capture has to exist before it. In
  // GreaterThan and LessThan the limit comes first and the tested value second: GreaterThan(3, 2)
  // fails because 2 is not above 3.
  const struct {
    bool result;
    const char* line;
  } cases[] = {
      {A::Assert(false, "m"), "FAIL: m"},
      {A::Fail("m"), "FAIL: m"},
      {A::IsNull(std::optional<int>(3), "m"), "FAIL: value should be null. Got '3' - m"},
      {A::IsNotNull(std::optional<int>(), "m"), "FAIL: value should not be null. m"},
      {A::Matches(5, std::optional<int>(), "m"), "FAIL: expected '5', got '' - m"},
      {A::Matches(std::string("a"), std::string("b"), "m"), "FAIL: expected 'a', got 'b' - m"},
      {A::Contains(4, std::vector<int>{1, 2}, "m"), "FAIL: expected '4' in enumerable got '[1, 2]' - m"},
      {A::GreaterThan(3, 2, "m"), "FAIL: expected  great than'3', got '2' - m"},
      {A::LessThan(3, 4, "m"), "FAIL: expected  less than'3', got '4' - m"},
      {A::MatchesRange(1.0f, 2.0f, 2.5f, "m"), "FAIL: expected between [1,2] got '2.5' - m"},
      {A::MatchesWithPrecision(1.0f, 1.5f, 0.25f, "m"), "FAIL: expected 1 with maxError 0.25 got '1.5' - m"},
      {A::MatchesColorWithPrecision(engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 0.5f), 0.1f, "m"),
       "FAIL: expected RGBA(1.000, 0.000, 0.000, 1.000) with maxError 0.1 got 'RGBA(1.000, 0.000, 0.000, 0.500)' - m"},
  };
  const std::vector<std::string> lines = log.Texts(LogLevel::Error);
  // Each failure writes exactly one line. The counts must agree before the loop pairs them by
  // index.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FALSE(cases[i].result) << cases[i].line;
    EXPECT_EQ(lines[i], cases[i].line);
  }

  log.Clear();
  // These calls include the limits: 2.0 lies inside the range from 1 to 2, and a difference of
  // exactly 0.25 is within a precision of 0.25. A false result ends the chain, so later calls
  // would not run.
  EXPECT_TRUE(A::Assert(true, "m") && A::IsNull(std::optional<int>(), "m") && A::Matches(5, std::optional<int>(5), "m") &&
              A::Contains(2, std::vector<int>{1, 2}, "m") && A::GreaterThan(1, 2, "m") && A::LessThan(3, 2, "m") &&
              A::MatchesRange(1.0f, 2.0f, 2.0f, "m") && A::MatchesWithPrecision(1.0f, 1.25f, 0.25f, "m"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(PlayModeAsserts, ListsMatchChecksLengthFirstThenEveryPair) {
  engine::Engine engine;
  engine::test::LogCapture log;
  int calls = 0;
  // Counts its calls through the captured reference, then passes the comparison on, so each
  // unequal pair logs its own failure.
  const MatchFunction<int> same = [&](const int& e, const int& g, const std::string& m) {
    ++calls;
    return PlayModeAsserts::Matches(e, g, m);
  };
  EXPECT_FALSE(PlayModeAsserts::ListsMatch<int>({1, 2, 3}, {1, 2, 3, 4}, same, "m"));
  // Lists of different length are rejected before any pair is compared, leaving the one line about
  // the lengths.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"FAIL: expected list with length [3] got list with length 4 - m"}));

  log.Clear();
  EXPECT_FALSE(PlayModeAsserts::ListsMatch<int>({1, 2, 3}, {9, 2, 8}, same, "m"));
  EXPECT_EQ(calls, 3) << "every pair, also after the first mismatch";
  // The pairs 1 and 9 and 3 and 8 differ and log a line each. The list check adds no summary of
  // its own.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(PlayModeAsserts, TexturesMatchPixelByPixel) {
  engine::Engine engine;
  engine::test::LogCapture log;
  // Textures a and b have four pixels each and c has three. Freshly created ones compare equal,
  // with all channels at zero.
  engine::TextureRef a = engine::Texture::Create(2, 2), b = engine::Texture::Create(2, 2), c = engine::Texture::Create(3, 1);
  EXPECT_TRUE(PlayModeAsserts::ReadableTexturesMatch(*a, *b, "m"));
  // Pixels are numbered row by row, x + y * width, so (1, 1) is 3 and (0, 1) is 2. Both differ,
  // but the log names just pixel 2: the comparison goes in index order and stops at the first
  // mismatch.
  b->SetPixel(1, 1, engine::Color(0, 0, 0, 1));
  b->SetPixel(0, 1, engine::Color(0, 0, 0, 1));
  EXPECT_FALSE(PlayModeAsserts::ReadableTexturesMatch(*a, *b, "m"));
  EXPECT_FALSE(PlayModeAsserts::ReadableTexturesMatch(*a, *c, "m"));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"FAIL: mismatch in color of pixel [2]: expected[RGBA(0.000, 0.000, 0.000, 0.000)] "
                                      "got[RGBA(0.000, 0.000, 0.000, 1.000)] m",
                                      "FAIL: mismatch in pixel count: expected[4] got[3] m"}));
}

}  // namespace
}  // namespace game

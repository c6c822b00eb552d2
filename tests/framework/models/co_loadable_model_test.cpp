// Routine-loaded models: co-loads wait for the running load, the co-load time-out, cancelling, and
// polling every time-to-live.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/platform/network.h"
#include "framework/models/abstract_co_loadable_model.h"
#include "framework/models/loadable_model_polling.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// Loads for `loadSeconds`, then succeeds or fails as told, through the id it started with.
class SlowModel final : public AbstractCoLoadableModel {
public:
  // Counts runs of the load routine, not calls to Load(), so two calls with a count of 1 show that
  // the second one only waited.
  int loads = 0;
  int succeeded = 0;
  int failed = 0;
  float loadSeconds = 1.0f;
  bool succeed = true;
  // A value of -1 means the loaded data never expires, and polling then refuses to start.
  float ttl = -1.0f;
  float TTL() const override { return ttl; }
  void OnSucceeded(MBLoadableModel&) { ++succeeded; }
  void OnFailed(MBLoadableModel&) { ++failed; }
  // Gives the test a way in to DoLoad(), which refuses with NotSupportedError because this kind of
  // model loads through DoLoadRoutine().
  void CallDoLoad() { DoLoad(); }

protected:
  engine::Routine DoLoadRoutine() override {
    ++loads;
    // The id is copied before the first wait. After a take-over LoadId() names the newer load, and
    // a routine that read it late would report its stale result under that id.
    const std::string id = *LoadId();
    co_await engine::Seconds(loadSeconds);
    // Read after the wait, so the value at the end of the load decides the outcome, not the one at
    // its start.
    if (succeed) LoadSuccess(id);
    else LoadFail(id, ErrorType::FAIL, "no");
  }
  void DoUnload() override {}
};

class CoLoadTest : public engine::test::EngineTest {
protected:
  CoLoadTest() : m_model(engine::SceneObject::Create("Slow").AddComponent<SlowModel>()) {
    // The tests step whole seconds per frame; a lower cap on the frame time would make engine time
    // lag behind the steps they count.
    engine::Time::SetMaxDeltaTime(1.0f);
    m_model.LoadSucceeded.Add(m_model, &SlowModel::OnSucceeded);
    m_model.LoadFailed.Add(m_model, &SlowModel::OnFailed);
  }
  SlowModel& m_model;
};

TEST_F(CoLoadTest, SecondLoadWaitsForTheFirst) {
  for (bool succeed : {true, false}) {
    engine::test::LogCapture log;
    // Clears the loaded or failed state left by the previous round, so both outcomes start from
    // the same point.
    m_model.Unload();
    m_model.loads = m_model.succeeded = m_model.failed = 0;
    m_model.succeed = succeed;
    m_model.Load();
    m_model.Load();
    Step(90);
    EXPECT_EQ(m_model.loads, 1) << succeed;
    // One outcome is announced once, although two callers asked for the load.
    EXPECT_EQ(m_model.succeeded, succeed ? 1 : 0) << succeed;
    EXPECT_EQ(m_model.failed, succeed ? 0 : 1) << succeed;
    // The waiter logs completion for a failed load too: it waits for the end, not for success.
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "::WaitLoadRoutine COLOAD COMPLETE")) << succeed;
  }
}

TEST_F(CoLoadTest, CoLoadTimesOutAfterFiveMinutes) {
  engine::test::LogCapture log;
  m_model.loadSeconds = 1000.0f;
  m_model.Load();
  // The waiter starts at once; the running load never ends within the test.
  m_model.Load();
  // 300 frames of 1 s bring the waiter to the five-minute limit but not past it; the two frames
  // after that cross it.
  Step(300, 1.0);
  EXPECT_EQ(m_model.failed, 0);
  Step(2, 1.0);
  EXPECT_EQ(m_model.failed, 1);
  EXPECT_EQ(m_model.errorType(), ErrorType::TIMEOUT);
  // The message holds the full type name, so renaming the class or moving it to another namespace
  // changes this text.
  EXPECT_EQ(*m_model.ErrorMessage(), "Coload timeout for model game::(anonymous namespace)::SlowModel");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "::WaitLoadRoutine COLOAD TIMEOUT"));
}

TEST_F(CoLoadTest, CancelStopsTheLoadAndDoLoadIsRefused) {
  m_model.Load();
  EXPECT_TRUE(m_model.CancelLoad());
  EXPECT_FALSE(m_model.IsLoadInProgress());
  // Runs past the moment the one-second load would have ended, which shows that the routine itself
  // was stopped and not just the lock released.
  Step(90);
  EXPECT_EQ(m_model.succeeded, 0);
  EXPECT_THROW(m_model.CallDoLoad(), NotSupportedError);
}

TEST_F(CoLoadTest, TakeOverStopsTheStaleLoad) {
  engine::test::LogCapture log;
  m_model.loadSeconds = 15.0f;
  m_model.Load();
  // 11 s is past the 10 s the load lock holds, yet short of the 15 s the first load needs, so the
  // lock is stuck while its routine still runs.
  Step(11, 1.0);
  m_model.loadSeconds = 1.0f;
  m_model.Load();  // takes over the stuck lock
  // Ends at 21 s, beyond both the new load's end at about 12 s and the 15 s at which the stale one
  // would have reported and warned.
  Step(10, 1.0);
  EXPECT_EQ(m_model.loads, 2);
  EXPECT_EQ(m_model.succeeded, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);  // the stale load never came back
}

TEST_F(CoLoadTest, ANewLoadClearsTheEarlierError) {
  engine::test::LogCapture log;  // the failure warns
  m_model.succeed = false;
  m_model.Load();
  Step(90);
  ASSERT_TRUE(m_model.IsError());
  m_model.succeed = true;
  m_model.Load();
  EXPECT_FALSE(m_model.IsError()) << "cleared when the load starts, not when it ends";
  EXPECT_EQ(m_model.errorType(), ErrorType::NONE);
  Step(90);
  EXPECT_TRUE(m_model.IsLoaded());
  EXPECT_FALSE(m_model.IsError());
  EXPECT_EQ(m_model.loads, 2);
}

class PollingTest : public CoLoadTest {
protected:
  // The override is static and would outlast the fixture; nullopt removes it for the tests that
  // follow.
  ~PollingTest() override { engine::platform::Network::SetReachabilityForTests(std::nullopt); }
};

TEST_F(PollingTest, PollsEveryTimeToLiveWhileReachable) {
  using engine::platform::NetworkReachability;
  m_model.ttl = 5.0f;
  m_model.loadSeconds = 0.5f;
  auto& polling = m_model.Object().AddComponent<LoadableModelPolling>();
  auto& ignoring = engine::SceneObject::Create("Other").AddComponent<LoadableModelIgnoreInternetPolling>();
  // This model has none of the fixture's listeners, so only its load count says anything.
  SlowModel& other = ignoring.Object().AddComponent<SlowModel>();
  other.ttl = 5.0f;
  polling.SetModel(&m_model);
  ignoring.SetModel(&other);

  engine::platform::Network::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
  polling.StartPolling(false);
  ignoring.StartPolling(false);
  EXPECT_TRUE(polling.IsPolling());
  Step(4, 1.0);
  EXPECT_EQ(m_model.loads, 0);  // the first poll comes after one TTL
  Step(12, 1.0);
  EXPECT_EQ(m_model.loads, 3);  // at 5, 10 and 15 s

  engine::platform::Network::SetReachabilityForTests(NetworkReachability::NotReachable);
  const int otherBefore = other.loads;
  // Goes from 16 s to 26 s, which spans the polls due at 20 s and 25 s: the reachability-bound
  // poller skips them, the other makes both.
  Step(10, 1.0);
  EXPECT_EQ(m_model.loads, 3);
  EXPECT_EQ(other.loads, otherBefore + 2);

  polling.StopPolling();
  EXPECT_FALSE(polling.IsPolling());
}

TEST_F(PollingTest, ModelThatNeverExpiresIsNotPolled) {
  engine::test::LogCapture log;
  auto& polling = m_model.Object().AddComponent<LoadableModelPolling>();
  polling.SetModel(&m_model);
  // Even when asked to begin with true, a model with TTL -1 gets no load at all, only one warning.
  polling.StartPolling(true);
  EXPECT_FALSE(polling.IsPolling());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  Step(30);
  EXPECT_EQ(m_model.loads, 0);
}

}  // namespace
}  // namespace game

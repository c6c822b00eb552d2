// Loadable models: the load lock and its take-over, stale results after a take-over, expiry, unloading
// and the error state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/models/mb_loadable_model.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

/// Counts its loads and unloads; the test finishes each load by hand.
class CountingModel final : public MBLoadableModel {
public:
  int loads = 0;
  int unloads = 0;
  float ttl = -1.0f;
  // Keeps the announcements in order, so a test can check both which came and that no further one
  // did.
  std::vector<std::string> heard;
  float TTL() const override { return ttl; }
  void OnSucceeded(MBLoadableModel&) { heard.push_back("succeeded"); }
  void OnFailed(MBLoadableModel&) { heard.push_back("failed"); }

protected:
  // Only counts. The lock taken by Load() stays held until the test calls LoadSuccess(),
  // LoadFail() or lets it time out.
  void DoLoad() override { ++loads; }
  void DoUnload() override { ++unloads; }
};

class LoadableModelTest : public engine::test::EngineTest {
protected:
  LoadableModelTest() : m_model(engine::SceneObject::Create("Model").AddComponent<CountingModel>()) {
    engine::Time::SetMaxDeltaTime(1.0f);
    m_model.LoadSucceeded.Add(m_model, &CountingModel::OnSucceeded);
    m_model.LoadFailed.Add(m_model, &CountingModel::OnFailed);
  }
  /// Advances engine time by `seconds` in exact quarter-second steps.
  void Advance(double seconds) { Step(static_cast<int>(seconds / 0.25), 0.25); }
  CountingModel& m_model;
};

TEST_F(LoadableModelTest, LockIsTakenOverOnlyAfterItsTimeout) {
  m_model.Load();
  m_model.Load();
  EXPECT_EQ(m_model.loads, 1);
  // Quarter seconds are exact in binary, so forty of them add up to 10 s without rounding and the
  // boundary itself can be tested.
  Advance(10.0);
  m_model.Load();
  EXPECT_EQ(m_model.loads, 1) << "at exactly 10 s the lock still holds";
  // The smallest step past the limit is enough: the lock gives way above 10 s, not at it.
  Step(1, 0.01);
  m_model.Load();
  EXPECT_EQ(m_model.loads, 2);
}

TEST_F(LoadableModelTest, StaleResultAfterATakeOverIsIgnored) {
  engine::test::LogCapture log;
  m_model.Load();
  // Must be copied before the take-over, since the second Load() replaces the id.
  const std::string stale = *m_model.LoadId();
  Advance(10.5);
  m_model.Load();
  const std::string current = *m_model.LoadId();
  ASSERT_NE(stale, current);

  // A result with an outdated id changes nothing: the newer load keeps its lock, no listener hears
  // of it, and a warning is logged. The late failure below is treated the same way, hence two
  // warnings.
  m_model.LoadSuccess(stale);
  EXPECT_TRUE(m_model.IsLoadInProgress());
  EXPECT_FALSE(m_model.IsLoaded());
  m_model.LoadFail(stale, ErrorType::NETWORK, "late");
  EXPECT_FALSE(m_model.IsError());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(m_model.heard.empty());

  m_model.LoadSuccess(current);
  EXPECT_TRUE(m_model.IsLoaded());
  EXPECT_FALSE(m_model.IsLoadInProgress());
  EXPECT_EQ(m_model.heard, std::vector<std::string>{"succeeded"});
}

TEST_F(LoadableModelTest, ExpiryFollowsTheTimeToLive) {
  Advance(100.0);
  m_model.Load();
  m_model.LoadSuccess();
  EXPECT_FALSE(m_model.IsExpired()) << "TTL -1 never expires";
  m_model.ttl = 5.0f;
  // An age equal to the TTL still counts as fresh; the extra 0.01 s below tips it over.
  Advance(5.0);
  EXPECT_FALSE(m_model.IsExpired());
  Step(1, 0.01);
  EXPECT_TRUE(m_model.IsExpired());
  Advance(1000.0);
  // The TTL is asked for at each check and not stored with the load, so data that had expired is
  // valid again once the TTL is -1.
  m_model.ttl = -1.0f;
  EXPECT_FALSE(m_model.IsExpired());
}

TEST_F(LoadableModelTest, ErrorStateAndUnload) {
  engine::test::LogCapture log;
  m_model.Load();
  // Without an id the result goes to the current load, and the failure also frees the lock.
  m_model.LoadFail(ErrorType::TIMEOUT, "server slow");
  EXPECT_TRUE(m_model.IsError());
  EXPECT_EQ(m_model.errorType(), ErrorType::TIMEOUT);
  EXPECT_FALSE(m_model.IsLoadInProgress());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "::LoadFail: server slow"));
  EXPECT_EQ(m_model.heard, std::vector<std::string>{"failed"});
  m_model.ClearError();
  EXPECT_FALSE(m_model.IsError());
  EXPECT_EQ(m_model.errorType(), ErrorType::NONE);

  m_model.Load();
  m_model.LoadSuccess();
  // Moves time on, so the stamp set by Unload() differs from the one set by the successful load.
  Advance(2.0);
  // A failure is accepted with no load in progress, and leaves an error for Unload() to clear.
  m_model.LoadFail(ErrorType::FAIL, "x");
  m_model.Unload();
  EXPECT_FALSE(m_model.IsError());
  EXPECT_FALSE(m_model.IsLoaded());
  EXPECT_EQ(m_model.unloads, 1);
  EXPECT_EQ(m_model.LastSuccessfulLoadTime(), engine::Time::time()) << "Unload stamps the time";
  // With nothing in progress there is nothing to cancel, and the call says so by returning false.
  EXPECT_FALSE(m_model.CancelLoad());
}

}  // namespace
}  // namespace game

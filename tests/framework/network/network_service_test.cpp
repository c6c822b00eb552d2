// The network service against the loopback server and an injected device reachability: time-outs,
// failures and their storms, the connection test with its interval, host rotation and deadline.
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/platform/network.h"
#include "engine/platform/web_request.h"
#include "framework/network/default_network_service_impl.h"
#include "framework/network/network_service.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_http_server.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::platform::Network;
using engine::platform::NetworkReachability;
using Status = NetworkRequestStatus;

/// Counts what a request tells its listeners.
struct RequestWatch : Trackable {
  // Counts notifications, not calls: a request that is failed again while already failed does not
  // raise it.
  int updates = 0;
  void OnUpdate(NetworkRequest&) { ++updates; }
  void Watch(NetworkRequest& r) { r.StatusUpdated.Add(*this, &RequestWatch::OnUpdate); }
};

// Runs the service against a local server under simulated engine time. Answers come in real time,
// so tests that wait for one use StepWithServer() and not Step() alone. Between two real
// connection tests they must also let the interval pass.
class NetworkServiceTest : public engine::test::EngineTest {
protected:
  NetworkServiceTest() {
    Network::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Replaces the default host before the service exists, so no connection test can leave the
    // machine.
    DefaultNetworkServiceImpl::TEST_HOSTS() = {m_server.Url("/no-content")};
    m_service = &engine::SceneObject::Create("Net").AddComponent<DefaultNetworkServiceImpl>();
    // Counts every announcement, including those that merely repeat the current answer.
    m_service->ConnectionStatusUpdated().AddEntry({}, {}, [this] { ++m_announced; });
    Step(1, 0.25);  // time moves past 0, so the first connection test may start
  }
  ~NetworkServiceTest() override { Network::SetReachabilityForTests(std::nullopt); }

  /// Steps frames, giving the loopback server real time to answer, until `done` or `frames` pass.
  bool StepWithServer(const std::function<bool()>& done, int frames = 600) {
    // Frames take next to no real time, so without the sleep 600 of them could pass before the
    // server's reply arrives. The condition is checked first, so a wait that is already over costs
    // no sleep.
    return StepUntil([&] {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    }, frames);
  }
  /// Steps over the least interval between two connection tests.
  void PassTestInterval() { Step(70); }
  /// Starts a test and waits for its answer.
  void RunConnectionTest() {
    // Waits for any announcement after this point. Within the interval the service re-announces at
    // once and makes no web test, so call PassTestInterval() before a repeated run.
    const int before = m_announced;
    m_service->TestInternetConnection();
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(StepWithServer([&] { return m_announced > before; }));
  }

  engine::test::LoopbackHttpServer m_server;
  // Owned by its scene object, so the fixture does not delete it.
  DefaultNetworkServiceImpl* m_service = nullptr;
  int m_announced = 0;   // ConnectionStatusUpdated
};

TEST_F(NetworkServiceTest, RequestsTimeOutOnlyWithAPositiveTimeout) {
  struct Case { const char* what; bool useDefault; float timeout; bool timesOut; };
  const Case cases[] = {
      {"default of 20 s", true, 0.0f, true},
      {"given 3 s", false, 3.0f, true},
      {"zero never", false, 0.0f, false},
      {"negative never", false, -1.0f, false},
  };
  m_service->SetNextAllowedTestTime(1e9f);  // a time-out tests the connection: keep that to re-announcing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    const float start = engine::Time::time();
    const std::shared_ptr<NetworkRequest> r =
        c.useDefault ? m_service->TrackRequest("r") : m_service->TrackRequest("r", c.timeout);
    // The cases that never time out are measured against the default limit, to show that zero and
    // negative values do not fall back to it.
    const float limit = c.useDefault || c.timeout <= 0.0f ? DefaultNetworkServiceImpl::DEFAULT_TIMEOUT : c.timeout;
    while (engine::Time::time() - start < limit - 0.3f) Step(1, 0.25);
    // The loop stops just short of the limit: for 3 s it runs while less than 2.7 s have passed,
    // so it ends at 2.75 s. The four steps that follow reach 3.75 s.
    EXPECT_EQ(r->status(), Status::IN_PROGRESS);
    Step(4, 0.25);
    EXPECT_EQ(r->status(), c.timesOut ? Status::FAILED : Status::IN_PROGRESS);
    EXPECT_EQ(m_service->activeRequests().size(), c.timesOut ? 0u : 1u);
    EXPECT_EQ(log.HasContaining(LogLevel::Warning, " request TIMEOUT id=r, start="), c.timesOut);
    // Ends the request by hand. Otherwise it would stay active, and the next case would count two
    // requests where it expects one.
    if (!c.timesOut) r->Succeeded();
  }
}

TEST_F(NetworkServiceTest, RequestTrackedWhileTheDeviceIsOfflineComesBackFailed) {
  engine::test::LogCapture log;
  Network::SetReachabilityForTests(NetworkReachability::NotReachable);
  // The request has already failed when the call returns, so a listener added afterwards hears
  // nothing of it; callers have to look at the status.
  const std::shared_ptr<NetworkRequest> r = m_service->TrackRequest("offline");
  EXPECT_EQ(r->status(), Status::FAILED);
  EXPECT_TRUE(m_service->activeRequests().empty());
  EXPECT_FALSE(m_service->hasInternetConnection());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "ManagedNetworkRequest request FAILED id=offline, start="));
  EXPECT_EQ(m_server.Hits("/no-content"), 0);  // no web test without a network
}

TEST_F(NetworkServiceTest, FailingTwiceWarnsTwiceAndNotifiesOnce) {
  engine::test::LogCapture log;
  const std::shared_ptr<NetworkRequest> r = m_service->TrackRequest("twice");
  RequestWatch watch;
  watch.Watch(*r);
  r->Failed();
  // The second call logs its warning again, but the status does not change, so listeners are not
  // told.
  r->Failed();
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(watch.updates, 1);
  EXPECT_TRUE(m_service->activeRequests().empty());
  r->Succeeded();  // late, untracked: still changes and notifies
  EXPECT_EQ(r->status(), Status::SUCCEEDED);
  EXPECT_EQ(watch.updates, 2);
}

TEST_F(NetworkServiceTest, TwoTestsWithinTheIntervalMakeOneWebTest) {
  m_service->TestInternetConnection();
  // Taken after the first call, so an announcement made inside that call does not disturb the
  // counts below.
  const int afterFirst = m_announced;
  m_service->TestInternetConnection();
  EXPECT_EQ(m_announced, afterFirst + 1);  // the second only announces the current answer again
  // Two more than afterFirst: one from the repeated call and one from the web answer.
  ASSERT_TRUE(StepWithServer([&] { return m_announced == afterFirst + 2; }));
  // Gives a wrongly started second web test some frames to show up before the hits are counted.
  Step(10);
  EXPECT_EQ(m_server.Hits("/no-content"), 1);
  EXPECT_TRUE(m_service->hasInternetConnection());
}

TEST_F(NetworkServiceTest, HostsAreTriedInTurnStartingAtTheSecond) {
  const std::vector<std::string> paths = {"/a", "/b", "/c"};
  DefaultNetworkServiceImpl::TEST_HOSTS().clear();
  for (const std::string& p : paths) {
    m_server.Answer(p, "204 No Content", "");
    DefaultNetworkServiceImpl::TEST_HOSTS().push_back(m_server.Url(p));
  }
  std::vector<std::string> order;
  for (int test = 0; test < 4; ++test) {
    std::vector<int> before;
    // The server counts hits over its whole life, so the host used by this test is found by
    // comparing with the counts from just before it.
    for (const std::string& p : paths) before.push_back(m_server.Hits(p));
    RunConnectionTest();
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (m_server.Hits(paths[i]) > before[i]) order.push_back(paths[i]);
    // Without this pause the next round would only repeat the last answer and reach no host.
    PassTestInterval();
  }
  // Four tests over three hosts show both the start at the second host and the wrap back to the
  // first.
  EXPECT_EQ(order, (std::vector<std::string>{"/b", "/c", "/a", "/b"}));
}

TEST_F(NetworkServiceTest, OnlyTheExpectedStatusCountsAsConnected) {
  struct Case { const char* what; std::string host; bool connected; };
  // Failing and working hosts alternate, and the service assumes a connection before its first
  // answer, so each case must flip the flag and none can pass on a value left over from the case
  // before. The sign-in page matters most: a portal does answer, yet that is no internet
  // connection.
  const Case cases[] = {
      {"a portal's sign-in page", m_server.Url("/portal"), false},
      {"no content", m_server.Url("/no-content"), true},
      {"not found", m_server.Url("/missing"), false},
      {"no content again", m_server.Url("/no-content"), true},
      {"refused connection", engine::test::LoopbackHttpServer::RefusedUrl("/generate_204"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    DefaultNetworkServiceImpl::TEST_HOSTS() = {c.host};
    RunConnectionTest();
    EXPECT_EQ(m_service->hasInternetConnection(), c.connected);
    // isDone=True even for the refused connection: the request did finish, only badly. A test cut
    // off by its deadline logs False.
    EXPECT_EQ(log.HasContaining(LogLevel::Info, "test internet failed for host '" + c.host + "' isDone=True"),
              !c.connected);
    PassTestInterval();
  }
}

TEST_F(NetworkServiceTest, TestPastItsDeadlineFailsAndItsLateAnswerIsIgnored) {
  engine::test::LogCapture log;
  // The server keeps this answer back until Release() is called.
  DefaultNetworkServiceImpl::TEST_HOSTS() = {m_server.Url("/held")};
  m_service->TestInternetConnection();
  Step(39, 0.25);  // 9.75 s
  // A test in progress leaves the earlier answer standing; the flag changes only with the result.
  EXPECT_TRUE(m_service->hasInternetConnection());
  // Now at 10.25 s, so the deadline falls between this and the 9.75 s above.
  Step(2, 0.25);
  EXPECT_FALSE(m_service->hasInternetConnection());
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "' isDone=False, error=''"));
  EXPECT_EQ(engine::platform::WebRequest::RunningCount(), 0u);  // abandoned, not left running
  const int announced = m_announced;
  m_server.Release();
  // The condition is never true, so all 60 frames are used, each with a real pause in which the
  // late answer could arrive.
  StepWithServer([] { return false; }, 60);
  EXPECT_FALSE(m_service->hasInternetConnection());
  EXPECT_EQ(m_announced, announced);
}

TEST_F(NetworkServiceTest, AStormFailsEachRequestOnceAndEmptiesTheList) {
  struct Case { const char* what; bool deviceGoesOffline; };
  for (const Case c : {Case{"device goes offline", true}, Case{"test answers 404", false}}) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    // The previous case may have left the device offline, so the network is restored before the
    // flag can become true again.
    Network::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    DefaultNetworkServiceImpl::TEST_HOSTS() = {m_server.Url("/no-content")};
    PassTestInterval();
    RunConnectionTest();
    ASSERT_TRUE(m_service->hasInternetConnection());
    // The coming failure must be a test of its own; within the interval the service would only
    // repeat that it is connected.
    PassTestInterval();

    std::vector<std::shared_ptr<NetworkRequest>> requests;
    // Held by pointer because the requests keep a link to each watch, whose address must not
    // change as the vector grows.
    std::vector<std::unique_ptr<RequestWatch>> watches;
    for (int i = 0; i < 5; ++i) {
      requests.push_back(m_service->TrackRequest("r" + std::to_string(i)));
      watches.push_back(std::make_unique<RequestWatch>());
      watches.back()->Watch(*requests.back());
    }
    if (c.deviceGoesOffline) {
      Network::SetReachabilityForTests(NetworkReachability::NotReachable);
      // With the device offline the result is known within the call, so no frames are stepped
      // here, unlike in the branch that waits for the server.
      m_service->TestInternetConnection();
    } else {
      DefaultNetworkServiceImpl::TEST_HOSTS() = {m_server.Url("/missing")};
      RunConnectionTest();
    }
    EXPECT_FALSE(m_service->hasInternetConnection());
    EXPECT_TRUE(m_service->activeRequests().empty());
    int failedLines = 0;
    for (const std::string& line : log.Texts(LogLevel::Warning)) {
      // Adds 1 for a matching line and 0 otherwise, since the log may hold other warnings too.
      failedLines += line.find(" request FAILED ") != std::string::npos;
    }
    EXPECT_EQ(failedLines, 5);  // a nested failing round would fail the rest again
    for (std::size_t i = 0; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i]->status(), Status::FAILED) << i;
      // One notification per request shows that none was failed twice, whichever way the
      // connection was lost.
      EXPECT_EQ(watches[i]->updates, 1) << i;
    }
  }
}

TEST_F(NetworkServiceTest, AThrowingListenerStopsNoStorm) {
  engine::test::LogCapture log;
  struct Thrower : Trackable {
    void Heard(NetworkRequest& r) {
      // Throws only on failure, so the requests can be tracked normally first.
      if (r.status() == Status::FAILED) throw std::runtime_error("listener broke");
    }
  } thrower;
  m_service->RequestStatusUpdated().Add(thrower, &Thrower::Heard);
  std::vector<std::shared_ptr<NetworkRequest>> requests;
  for (int i = 0; i < 3; ++i) requests.push_back(m_service->TrackRequest("r" + std::to_string(i)));
  Network::SetReachabilityForTests(NetworkReachability::NotReachable);
  // The exceptions stay inside the service: this call returns, and the requests after the first
  // are still failed.
  m_service->TestInternetConnection();
  for (const auto& r : requests) EXPECT_EQ(r->status(), Status::FAILED);
  EXPECT_TRUE(m_service->activeRequests().empty());
  // One logged error for each of the three requests whose listener threw.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(NetworkServiceTest, RequestTrackedJustAfterAFailedTestIsNotFailedAtOnce) {
  engine::test::LogCapture log;
  DefaultNetworkServiceImpl::TEST_HOSTS() = {m_server.Url("/missing")};
  RunConnectionTest();
  ASSERT_FALSE(m_service->hasInternetConnection());
  const int announced = m_announced;
  // Requests are failed by a new test result, not by an announcement. Otherwise anything started
  // within the interval after a failed test would fail at once, without a try.
  const std::shared_ptr<NetworkRequest> r = m_service->TrackRequest("after");  // within the interval
  EXPECT_EQ(m_announced, announced + 1);  // the down flag is announced again...
  EXPECT_EQ(r->status(), Status::IN_PROGRESS);  // ...but that fails nothing new
  EXPECT_EQ(m_service->activeRequests().size(), 1u);
}

TEST_F(NetworkServiceTest, SummaryAndTexts) {
  EXPECT_EQ(m_service->GetRequestStatusSummary().countTotal(), 0);
  EXPECT_EQ(m_service->GetRequestStatusSummary().ToString(),
            "[NetworkRequestStatusSummary inProgress=0, success=0, failed=0, total=0]");
  const std::shared_ptr<NetworkRequest> a = m_service->TrackRequest("a");
  // The returned pointer is dropped, yet the request is still counted below: the service keeps its
  // own hold on active requests.
  m_service->TrackRequest("b");
  // Two quarter-second steps give the time=0.5 in the text below.
  Step(2, 0.25);
  const NetworkRequestStatusSummary summary = m_service->GetRequestStatusSummary();
  EXPECT_EQ(summary.countInProgress, 2);
  EXPECT_EQ(summary.countTotal(), 2);
  // The cast is valid because this service hands out its own ManagedNetworkRequest objects.
  const auto& managed = static_cast<const DefaultNetworkServiceImpl::ManagedNetworkRequest&>(*a);
  EXPECT_EQ(managed.ToString(), "[NetworkRequest id=a, status=IN_PROGRESS, time=0.5]");
}

TEST_F(NetworkServiceTest, EmptyHostListCountsAsAFailedTest) {
  engine::test::LogCapture log;
  DefaultNetworkServiceImpl::TEST_HOSTS().clear();
  // An empty list does not leave the test pending or the old answer standing: one frame later the
  // connection counts as down, with a warning.
  m_service->TestInternetConnection();
  Step();
  EXPECT_FALSE(m_service->hasInternetConnection());
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "no test hosts"));
}

// Stands outside the fixture because it needs engines of its own and a service made by the facade,
// not one added by hand.
TEST(NetworkServiceFacadeTest, MakesOnePersistentDefaultPerEngineAndRemakesItWhenGone) {
  // The second run shows that nothing carries over: the hosts cleared in the first are back to the
  // default in the next engine.
  for (int run = 0; run < 2; ++run) {
    engine::Engine engine;  // each engine starts with the default hosts and no service
    EXPECT_EQ(DefaultNetworkServiceImpl::TEST_HOSTS(),
              std::vector<std::string>{DefaultNetworkServiceImpl::DEFAULT_TEST_HOST});
    NetworkServiceImpl& first = NetworkService::Impl();
    EXPECT_EQ(&NetworkService::Impl(), &first);
    engine::SceneObject* object = engine.Scenes().FindObject("NetworkService");
    ASSERT_NE(object, nullptr);
    // Persistent, so the service is not lost when the scene changes.
    EXPECT_TRUE(object->IsPersistent());
    DefaultNetworkServiceImpl::TEST_HOSTS().clear();
    engine::DestroyNow(*object);
    // The facade must notice that its object was destroyed and build a new one, not hand back a
    // dangling reference.
    NetworkService::Impl();
    EXPECT_NE(engine.Scenes().FindObject("NetworkService"), nullptr);
  }
}

}  // namespace
}  // namespace game

// Service requests over their contents, and the health-check reachability model.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/platform/network.h"
#include "engine/platform/web_request.h"
#include "framework/network/health_check_network_access_model.h"
#include "framework/network/service_request.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_http_server.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::platform::Network;
using engine::platform::NetworkReachability;

/// Remembers what it was handed.
class RecordingRequest final : public AbstractServiceRequest {
public:
  using AbstractServiceRequest::AbstractServiceRequest;
  // Stays empty unless HandleResponse runs, so a skipped response can be told apart from a
  // response with empty text.
  std::optional<std::string> handled;

protected:
  void HandleResponse(ServiceRequestContent& content) override { handled = content.text(); }
};

/// A content that has already ended with the error given.
class EndedContent final : public ServiceRequestContent {
public:
  // The error is fixed from construction, and nullopt means success. An empty string is still an
  // error, which one row of the table below relies on.
  explicit EndedContent(std::optional<std::string> error) : m_error(std::move(error)) {}
  const std::string& url() const override { return m_url; }
  std::string text() const override { return "body"; }
  std::optional<std::string> error() const override { return m_error; }
  // Ends on its first resume without waiting, so a request over this content needs neither the
  // server nor any engine time.
  engine::Routine WaitForContent() override { co_return; }

private:
  std::string m_url = "test://ended";
  std::optional<std::string> m_error;
};

/// Reachability fed by health checks whose answers the test chooses, one per check.
class ScriptedAccessModel final : public HealthCheckNetworkAccessModel {
public:
  std::vector<bool> answers;   // the next check's answer at the front; false once used up
  int checks = 0;
  int published = 0;
  void Count(NetworkAccessModel&) { ++published; }

protected:
  // One scripted health check. It is a real request over an EndedContent without an error, so
  // executing it takes the success path into HandleResponse and sets m_handled.
  class Check final : public AbstractServiceRequest, public NetworkHealthCheckRequest {
  public:
    explicit Check(bool available)
        : AbstractServiceRequest(std::make_shared<EndedContent>(std::nullopt)), m_available(available) {}
    // Both parts are needed: a check scripted as available still answers false until its routine
    // has run and the response was handled.
    bool IsNetworkAvailable() const override { return m_available && m_handled; }

  protected:
    void HandleResponse(ServiceRequestContent&) override { m_handled = true; }

  private:
    bool m_available;
    bool m_handled = false;
  };
  std::shared_ptr<NetworkHealthCheckRequest> CreateHealthCheckRequest() override {
    // The number of checks made so far is the index, and the size test comes first so that the
    // index stays in range. With answers {false, false, true}, checks 0 and 1 fail, check 2
    // succeeds and a fourth would fail again.
    const bool answer = checks < static_cast<int>(answers.size()) && answers[static_cast<std::size_t>(checks)];
    ++checks;
    return std::make_shared<Check>(answer);
  }
};

class ServiceRequestTest : public engine::test::EngineTest {
protected:
  ServiceRequestTest() {
    // Set before the component exists, so whatever the model reads while being added already sees
    // a local network.
    Network::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    m_host = &engine::SceneObject::Create("Requests").AddComponent<ScriptedAccessModel>();
  }
  // Gives up the forced reachability, which is static and would otherwise reach into later tests.
  ~ServiceRequestTest() override { Network::SetReachabilityForTests(std::nullopt); }

  /// Runs `request` on the host until it ends, giving the loopback server real time.
  void Run(ServiceRequest& request) {
    // The routine works on `request` by reference, so the caller keeps it alive until Run returns.
    // It runs on m_host, which is also the model that the web contents report to.
    const engine::RoutineHandle running = m_host->StartRoutine(request.Execute(*m_host));
    // A failed ASSERT here leaves only Run, not the calling test, so the expectations after it
    // still execute and may fail as well.
    ASSERT_TRUE(StepUntil([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return !running.IsRunning();
    }, 3000));
  }

  engine::test::LoopbackHttpServer m_server;
  ScriptedAccessModel* m_host = nullptr;
};

// Sends four contents through the same RecordingRequest. Any content error, even an empty one,
// must be stored with the address in front, be typed NETWORK and keep HandleResponse from being
// called.
TEST_F(ServiceRequestTest, ContentErrorsAreStoredAsNetworkErrorsAndSkipTheResponse) {
  struct Case {
    const char* what;
    std::shared_ptr<ServiceRequestContent> content;
    std::optional<std::string> handled;       // what HandleResponse saw
    std::optional<std::string> storedError;
    bool isError;
    // Expected only for the 404. The two web contents are given m_host to report to, while the
    // other two have no model and so cannot start its polling.
    bool reportedUnreachable;
  };
  const std::string ok = m_server.Url("/ok"), missing = m_server.Url("/missing");
  const Case cases[] = {
      {"web answer", std::make_shared<WWWServiceRequestContent>(engine::platform::WebRequest::Get(ok), m_host),
       "hello, quib", std::nullopt, false, false},
      {"web 404", std::make_shared<WWWServiceRequestContent>(engine::platform::WebRequest::Get(missing), m_host),
       std::nullopt, "Error making request to '" + missing + "': HTTP 404", true, true},
      {"no internet", std::make_shared<NoInternetServiceRequestContent>("http://x/y"), std::nullopt,
       "Error making request to 'http://x/y': No connection", true, false},
      {"an empty error still skips the response", std::make_shared<EndedContent>(std::string()), std::nullopt,
       "Error making request to 'test://ended': ", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created anew for each row, so a warning from an earlier row cannot satisfy this one.
    engine::test::LogCapture log;
    RecordingRequest request(c.content);
    Run(request);
    EXPECT_EQ(request.handled, c.handled);
    EXPECT_EQ(request.Error(), c.storedError);
    EXPECT_EQ(request.IsError(), c.isError);
    EXPECT_EQ(request.errorType(), c.storedError ? ErrorType::NETWORK : ErrorType::NONE);
    if (c.storedError) {
      // The log line has no quote after the address; the stored text does.
      EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Error making request to '" + c.content->url() + ": "));
    }
    // Polling is the visible trace of a reported failure: `answers` is empty here, so each health
    // check says false and the model keeps polling.
    EXPECT_EQ(m_host->IsPolling(), c.reportedUnreachable);
    // Ends the polling that the 404 row started. Without this the "no internet" row would find the
    // model still polling and fail.
    m_host->StopAllRoutines();
  }
}

// Follows the model from a reported failure through two failed checks to recovery, then through a
// loss of the network itself.
TEST_F(ServiceRequestTest, HealthModelPublishesOnlyChangesAndPollsUntilHealthy) {
  m_host->answers = {false, false, true};
  m_host->NetworkReachabilityUpdate().Add(*m_host, &ScriptedAccessModel::Count);
  // The first check is made within this call, with no step in between, which is why `checks` is
  // already 1 below.
  m_host->ReportNetworkUnreachable();
  EXPECT_EQ(m_host->published, 0);  // false was the last value published
  EXPECT_FALSE(m_host->IsNetworkReachable());
  EXPECT_TRUE(m_host->IsPolling());
  EXPECT_EQ(m_host->checks, 1);
  // 21 steps of 0.25 s get past one polling wait but not two, so exactly one check is added. The
  // next 21 bring the total to 10.5 s and the third check.
  Step(21, 0.25);  // 5.25 s: the second check
  EXPECT_EQ(m_host->checks, 2);
  Step(21, 0.25);  // the third says healthy
  EXPECT_EQ(m_host->checks, 3);
  EXPECT_EQ(m_host->published, 1);
  EXPECT_TRUE(m_host->IsNetworkReachable());
  EXPECT_FALSE(m_host->IsPolling());
  // Another 10 s, longer than the 5.25 s that was enough for a check before, so a poll still
  // running would show up in the count.
  Step(40, 0.25);
  EXPECT_EQ(m_host->checks, 3);  // polling stopped

  EXPECT_TRUE(m_host->CheckAndUpdateNetworkReachability());
  EXPECT_EQ(m_host->published, 1);  // unchanged
  // Now the platform itself reports no network. The value goes from true to false, so it is
  // published a second time and polling starts again.
  Network::SetReachabilityForTests(NetworkReachability::NotReachable);
  EXPECT_FALSE(m_host->CheckAndUpdateNetworkReachability());
  EXPECT_EQ(m_host->published, 2);
  EXPECT_TRUE(m_host->IsPolling());
}

}  // namespace
}  // namespace game

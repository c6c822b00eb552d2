/*
 * Tracks network requests until they succeed, fail or time out, and keeps a flag for whether the
 * internet can be reached. A request's status change reaches OnRequestStatusUpdated, which passes
 * the news on, drops the finished request and, after a failure, tests the connection. The test's
 * result goes through SetHasInternetConnection, which can in turn fail the requests still active;
 * m_settingConnection keeps these two paths from nesting without end. Update drives the time-outs.
 */
#include "framework/network/default_network_service_impl.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "engine/platform/network.h"
#include "engine/platform/web_request.h"
#include "framework/mvp/mvp_text.h"

namespace game {

namespace {

/// The connection test's settings, one per Engine so each test run starts from the defaults.
struct ConnectionTestSettings {
  std::vector<std::string> hosts{DefaultNetworkServiceImpl::DEFAULT_TEST_HOST};
  long expectedStatus = DefaultNetworkServiceImpl::DEFAULT_EXPECTED_TEST_STATUS;
};

ConnectionTestSettings& Settings() { return engine::Engine::Current().Service<ConnectionTestSettings>(); }

// Time-outs, request ages and the gap between tests share this scaled clock, so they stand still
// whenever it does.
float Now() { return engine::Time::time(); }

}  // namespace

// Hands out a reference into the settings, so a change made through it applies to tests started
// later.
std::vector<std::string>& DefaultNetworkServiceImpl::TEST_HOSTS() { return Settings().hosts; }
long& DefaultNetworkServiceImpl::EXPECTED_TEST_STATUS() { return Settings().expectedStatus; }

// --- ManagedNetworkRequest ---

DefaultNetworkServiceImpl::ManagedNetworkRequest::ManagedNetworkRequest(std::string requestId, float now,
                                                                        float timeoutSeconds)
    : m_requestId(std::move(requestId)),
      m_timeStart(now),
      m_timeoutTime(timeoutSeconds > 0.0f ? now + timeoutSeconds : NO_TIMEOUT) {}

float DefaultNetworkServiceImpl::ManagedNetworkRequest::timeActive() const { return Now() - m_timeStart; }

void DefaultNetworkServiceImpl::ManagedNetworkRequest::Succeeded() {
  if (m_status != NetworkRequestStatus::SUCCEEDED) SetStatus(NetworkRequestStatus::SUCCEEDED);
}

void DefaultNetworkServiceImpl::ManagedNetworkRequest::Failed() {
  engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) + " request FAILED id=" +
                       m_requestId + ", start=" + FloatText(m_timeStart));
  if (m_status != NetworkRequestStatus::FAILED) SetStatus(NetworkRequestStatus::FAILED);
}

void DefaultNetworkServiceImpl::ManagedNetworkRequest::TimedOut() {
  // Set before the status changes, so that listeners can already tell a time-out from another
  // failure.
  m_didTimeout = true;
  engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) + " request TIMEOUT id=" +
                       m_requestId + ", start=" + FloatText(m_timeStart));
  if (m_status != NetworkRequestStatus::FAILED) SetStatus(NetworkRequestStatus::FAILED);
}

std::string DefaultNetworkServiceImpl::ManagedNetworkRequest::ToString() const {
  return "[NetworkRequest id=" + m_requestId + ", status=" + NetworkRequestStatusName(m_status) +
         ", time=" + FloatText(timeActive()) + "]";
}

// The status is stored before listeners run, so they read the new value. During this call the
// service drops its own pointer to a finished request.
void DefaultNetworkServiceImpl::ManagedNetworkRequest::SetStatus(NetworkRequestStatus status) {
  m_status = status;
  StatusUpdated.Invoke(*this);
}

// --- the service ---

bool DefaultNetworkServiceImpl::DeviceReachable() {
  return engine::platform::Network::Reachability() != engine::platform::NetworkReachability::NotReachable;
}

// Returns a snapshot that shares the requests; later changes to the service's list do not alter
// it.
std::vector<std::shared_ptr<NetworkRequest>> DefaultNetworkServiceImpl::activeRequests() const {
  return {m_activeRequests.begin(), m_activeRequests.end()};
}

std::shared_ptr<NetworkRequest> DefaultNetworkServiceImpl::TrackRequest(const std::string& requestId) {
  return TrackRequest(requestId, DEFAULT_TIMEOUT);
}

// The request is listed and its handler attached before the device is checked, so a failure at
// this point is announced and removed like any other. The returned request may therefore already
// be FAILED. Listeners hear of it first as IN_PROGRESS.
std::shared_ptr<NetworkRequest> DefaultNetworkServiceImpl::TrackRequest(const std::string& requestId,
                                                                        float timeoutSeconds) {
  auto request = std::make_shared<ManagedNetworkRequest>(requestId, Now(), timeoutSeconds);
  m_activeRequests.push_back(request);
  // The next check is the earliest time-out known: with one due at 25, a request tracked at 10 for
  // 5 seconds moves it to 15.
  m_nextCheckTimeoutsTime = std::min(m_nextCheckTimeoutsTime, request->timeoutTime());
  request->StatusUpdated.Add(*this, &DefaultNetworkServiceImpl::OnRequestStatusUpdated);
  m_requestStatusUpdated.Invoke(*request);
  if (!DeviceReachable()) {
    SetHasInternetConnection(false, true);   // fails every active request, this one too
  } else if (!m_hasInternetConnection) {
    TestInternetConnection();
  }
  return request;
}

// Finished requests leave the list right after their status event, so success and failure counts
// show up mainly to listeners that ask during that event.
NetworkRequestStatusSummary DefaultNetworkServiceImpl::GetRequestStatusSummary() const {
  NetworkRequestStatusSummary summary;
  for (const auto& r : m_activeRequests) {
    switch (r->status()) {
      case NetworkRequestStatus::IN_PROGRESS:
        ++summary.countInProgress;
        break;
      case NetworkRequestStatus::SUCCEEDED:
        ++summary.countSuccess;
        break;
      case NetworkRequestStatus::FAILED:
        ++summary.countFailed;
        break;
    }
  }
  return summary;
}

void DefaultNetworkServiceImpl::OnRequestStatusUpdated(NetworkRequest& request) {
  m_requestStatusUpdated.Invoke(request);
  if (request.status() == NetworkRequestStatus::SUCCEEDED) {
    Remove(request);
  } else if (request.status() == NetworkRequestStatus::FAILED) {
    // Removed before the test, since the test may fail whatever is still listed and this request
    // has already failed.
    Remove(request);
    TestInternetConnection();
  }
}

void DefaultNetworkServiceImpl::Remove(const NetworkRequest& request) {
  std::erase_if(m_activeRequests, [&request](const auto& r) { return r.get() == &request; });
}

void DefaultNetworkServiceImpl::Update() {
  const float now = Now();
  // Skips the walk until the earliest time-out has passed. A request that finished early may leave
  // this time too soon; the check then finds nothing due and sets it anew.
  if (now > m_nextCheckTimeoutsTime) CheckTimeouts(now);
}

void DefaultNetworkServiceImpl::CheckTimeouts(float now) {
  // Failing a request changes the list (and may track others): walk a copy, last tracked first.
  const std::vector<std::shared_ptr<ManagedNetworkRequest>> checked = m_activeRequests;
  for (auto it = checked.rbegin(); it != checked.rend(); ++it) {
    if (now > (*it)->timeoutTime()) (*it)->TimedOut();
  }
  // Computed from the current list rather than the copy, so it covers requests tracked during the
  // walk. An empty list gives NO_TIMEOUT, which the clock does not pass.
  float next = NO_TIMEOUT;
  for (const auto& r : m_activeRequests) next = std::min(next, r->timeoutTime());
  m_nextCheckTimeoutsTime = next;
}

void DefaultNetworkServiceImpl::TestInternetConnection() {
  if (!DeviceReachable()) {
    SetHasInternetConnection(false, true);
    return;
  }
  const float now = Now();
  if (now <= m_nextAllowedTestTime) {
    SetHasInternetConnection(m_hasInternetConnection);   // announce the current answer again
    return;
  }
  m_nextAllowedTestTime = now + DEFAULT_MIN_TEST_INTERVAL;
  StartRoutine(TestConnection(DEFAULT_TEST_CONNECTION_TIMEOUT), "TestConnection");
}

engine::Routine DefaultNetworkServiceImpl::TestConnection(float timeoutSeconds) {
  const float deadline = Now() + timeoutSeconds;
  const std::vector<std::string>& hosts = TEST_HOSTS();
  if (hosts.empty()) {
    engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) +
                         "::TestInternetConnection: no test hosts; counting the test as failed");
    SetHasInternetConnection(false);
    co_return;
  }
  // The first test uses the second address: the index moves on before it is read.
  m_lastTestHostIx = (m_lastTestHostIx + 1) % static_cast<int>(hosts.size());
  // The address and expected status are copied before the first wait, so changing the settings
  // meanwhile does not affect this test. With three addresses the index runs 1, 2, 0; with one it
  // stays 0.
  const std::string host = hosts[static_cast<std::size_t>(m_lastTestHostIx)];
  const long expected = EXPECTED_TEST_STATUS();
  // Dropped (and so cancelled) when the routine ends: an answer after the deadline is never read.
  const std::unique_ptr<engine::platform::WebRequest> request =
      engine::platform::WebRequest::Get(host, timeoutSeconds);
  while (!request->isDone() && Now() < deadline) co_await engine::EndOfFrame();
  // The wait also ends at the deadline, so isDone is asked again. An answer with any other status
  // counts as a failed test, even without an error.
  if (request->isDone() && request->error().empty() && request->responseCode() == expected) {
    SetHasInternetConnection(true);
    co_return;
  }
  engine::Log::Info("[" + EngineTimeText() + "] test internet failed for host '" + host +
                    "' isDone=" + (request->isDone() ? "True" : "False") + ", error='" + request->error() + "'");
  SetHasInternetConnection(false);
}

// Stores the flag, tells listeners, then fails the active requests if the connection was lost.
// While listeners run, the flag is new but the requests are still listed. The flag is read again
// afterwards, so a listener that turned it back on prevents the failures.
void DefaultNetworkServiceImpl::SetHasInternetConnection(bool connected, bool deviceUnreachable) {
  if (m_settingConnection) {
    m_hasInternetConnection = connected;   // a failure inside the storm tested again: record only
    return;
  }
  const bool wasConnected = m_hasInternetConnection;
  m_hasInternetConnection = connected;
  m_connectionStatusUpdated.Invoke();
  if (m_hasInternetConnection || !(wasConnected || deviceUnreachable)) return;
  // Each Failed below leads back here through OnRequestStatusUpdated and TestInternetConnection.
  // Without this mark, an unreachable device would start a nested round of failures for each
  // request.
  m_settingConnection = true;
  // The copied pointers also keep each request alive while its own handler removes it from the
  // list.
  const std::vector<std::shared_ptr<ManagedNetworkRequest>> failing = m_activeRequests;
  // Over a copy, last tracked first: each failure removes its request and tests the connection again.
  for (auto it = failing.rbegin(); it != failing.rend(); ++it) (*it)->Failed();
  m_settingConnection = false;
}

void DefaultNetworkServiceImpl::OnAwake() {
  engine::Log::Info("[" + EngineTimeText() + "]" + engine::FullTypeNameOf(*this) + "::OnAwake");
  Object().MarkPersistent();
}

}  // namespace game

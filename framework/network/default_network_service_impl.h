#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"
#include "framework/network/network_service_impl.h"

namespace game {

/// The default network service: tracks requests by id with time-outs, keeps a has-internet flag, and
/// tests the connection by fetching a test address when a request fails or the flag is down. A request
/// tracked while the device reports no network fails at once.
///
/// The flag and the requests: setting the flag raises ConnectionStatusUpdated every time; the active
/// requests are failed only when the flag falls from true to false, or when the device reports no
/// network, so re-announcing a flag that is already down fails nothing new. A setting made while the
/// requests are being failed (each failure tests the connection again) only records the value.
class DefaultNetworkServiceImpl : public engine::Component, public NetworkServiceImpl {
public:
  static constexpr float DEFAULT_TEST_CONNECTION_TIMEOUT = 10.0f;   // seconds one connection test may take
  static constexpr float DEFAULT_MIN_TEST_INTERVAL = 1.0f;          // least seconds between two tests
  static constexpr float DEFAULT_TIMEOUT = 20.0f;                   // time-out of a request tracked without one
  static constexpr float NO_TIMEOUT = std::numeric_limits<float>::max();
  /// A public address that answers a plain http fetch with 204 and no body.
  static constexpr const char* DEFAULT_TEST_HOST = "http://connectivitycheck.gstatic.com/generate_204";
  static constexpr long DEFAULT_EXPECTED_TEST_STATUS = 204;

  /// The addresses the connection test fetches, in turn; one per Engine, reset with it.
  static std::vector<std::string>& TEST_HOSTS();
  /// The status a test address must answer for the connection to count as working (a captive portal
  /// answers 200 to anything); one per Engine.
  static long& EXPECTED_TEST_STATUS();

  /// A request as the service tracks it.
  class ManagedNetworkRequest final : public NetworkRequest {
  public:
    ManagedNetworkRequest(std::string requestId, float now, float timeoutSeconds);

    const std::string& requestId() const override { return m_requestId; }
    NetworkRequestStatus status() const override { return m_status; }
    float timeStart() const override { return m_timeStart; }
    float timeoutTime() const { return m_timeoutTime; }
    bool didTimeout() const { return m_didTimeout; }
    float timeActive() const;

    /// Marks it SUCCEEDED and notifies, unless it already was.
    void Succeeded() override;
    /// Warns, then marks it FAILED and notifies, unless it already was.
    void Failed() override;
    /// Warns "request TIMEOUT" and fails it without a second warning.
    void TimedOut();
    /// "[NetworkRequest id=..., status=..., time=...]".
    std::string ToString() const;

  private:
    void SetStatus(NetworkRequestStatus status);

    std::string m_requestId;
    NetworkRequestStatus m_status = NetworkRequestStatus::IN_PROGRESS;
    float m_timeStart;
    float m_timeoutTime;
    bool m_didTimeout = false;
  };

  Delegate<NetworkRequest&>& RequestStatusUpdated() override { return m_requestStatusUpdated; }
  Delegate<>& ConnectionStatusUpdated() override { return m_connectionStatusUpdated; }

  std::vector<std::shared_ptr<NetworkRequest>> activeRequests() const override;
  std::shared_ptr<NetworkRequest> TrackRequest(const std::string& requestId) override;
  std::shared_ptr<NetworkRequest> TrackRequest(const std::string& requestId, float timeoutSeconds) override;
  void TestInternetConnection() override;
  bool hasInternetConnection() const override { return m_hasInternetConnection; }
  NetworkRequestStatusSummary GetRequestStatusSummary() const override;

  float nextAllowedTestTime() const { return m_nextAllowedTestTime; }
  void SetNextAllowedTestTime(float time) { m_nextAllowedTestTime = time; }

  /// Checks the time-outs.
  void Update() override;
  /// Logs and keeps the object across scene loads. Nothing calls it.
  void OnAwake();

private:
  static bool DeviceReachable();
  void OnRequestStatusUpdated(NetworkRequest& request);
  void CheckTimeouts(float now);
  void SetHasInternetConnection(bool connected, bool deviceUnreachable = false);
  void Remove(const NetworkRequest& request);
  engine::Routine TestConnection(float timeoutSeconds);

  Delegate<NetworkRequest&> m_requestStatusUpdated{"NetworkService.RequestStatusUpdated"};
  Delegate<> m_connectionStatusUpdated{"NetworkService.ConnectionStatusUpdated"};
  float m_nextAllowedTestTime = 0.0f;
  float m_nextCheckTimeoutsTime = NO_TIMEOUT;
  bool m_hasInternetConnection = true;
  bool m_settingConnection = false;   // failing the requests of a falling flag
  int m_lastTestHostIx = 0;
  std::vector<std::shared_ptr<ManagedNetworkRequest>> m_activeRequests;
};

}  // namespace game

/*
 * Combines the device's own reachability with a failure flag that requests raise, and recovers by
 * polling. ReportNetworkUnreachable raises the flag, publishes false and makes sure Poll runs; a
 * health check that finds the network available lowers it again. CheckAndUpdateNetworkReachability
 * also starts Poll when the device itself has no network.
 */
#include "framework/network/health_check_network_access_model.h"

#include "engine/core/log/log.h"
#include "engine/core/util/type_name.h"
#include "engine/platform/network.h"
#include "framework/network/service_request.h"

namespace game {

bool HealthCheckNetworkAccessModel::IsNetworkReachable() const {
  return engine::platform::Network::Reachability() != engine::platform::NetworkReachability::NotReachable &&
         !m_networkReportedUnreachable;
}

bool HealthCheckNetworkAccessModel::CheckAndUpdateNetworkReachability() {
  const bool reachable = IsNetworkReachable();
  if (!reachable) EnsurePolling();
  Publish(reachable);
  return reachable;
}

void HealthCheckNetworkAccessModel::ReportNetworkUnreachable() {
  m_networkReportedUnreachable = true;
  Publish(false);
  EnsurePolling();
}

void HealthCheckNetworkAccessModel::Publish(bool reachable) {
  if (reachable == m_lastPublishedReachability) return;
  // Stored before the call, so a handler that publishes the same value again raises no second
  // event. The stored value starts false, so a first finding of unreachable stays silent.
  m_lastPublishedReachability = reachable;
  m_networkReachabilityUpdate.Invoke(*this);
}

void HealthCheckNetworkAccessModel::EnsurePolling() {
  if (IsPolling()) return;   // a routine stopped with its object counts as not polling
  m_polling = true;
  m_pollRoutine = StartRoutine(Poll(), "Poll");
}

engine::Routine HealthCheckNetworkAccessModel::Poll() {
  m_polling = true;
  for (;;) {
    const std::shared_ptr<NetworkHealthCheckRequest> check = CreateHealthCheckRequest();
    if (const auto request = std::dynamic_pointer_cast<ServiceRequest>(check)) {
      co_await request->Execute(*this);
    } else {
      engine::Log::Error(engine::FullTypeNameOf(*this) +
                         "::CreateHealthCheckRequest gave no service request; trying again later");
    }
    if (check && check->IsNetworkAvailable()) {
      // Lowered before publishing, so handlers that ask IsNetworkReachable no longer see the old
      // failure.
      m_networkReportedUnreachable = false;
      Publish(true);
      m_polling = false;
      co_return;
    }
    co_await engine::Seconds(m_pollIntervalSecs);
  }
}

}  // namespace game

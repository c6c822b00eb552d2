#pragma once

#include <memory>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "framework/network/network_access_model.h"

namespace game {

/// Publishes whether the network is reachable: the device reports a network and no request has
/// reported a failure since the last good health check. From the first unreachable finding it runs a
/// health-check request every m_pollIntervalSecs until one says the network answers again.
/// Subclasses make the health-check request; it must also be a ServiceRequest.
class HealthCheckNetworkAccessModel : public engine::Component, public NetworkAccessModel {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_pollIntervalSecs", m_pollIntervalSecs); }

  Delegate<NetworkAccessModel&>& NetworkReachabilityUpdate() override { return m_networkReachabilityUpdate; }
  bool CheckAndUpdateNetworkReachability() override;
  bool IsNetworkReachable() const override;
  void ReportNetworkUnreachable() override;

  bool IsPolling() const { return m_polling && m_pollRoutine.IsRunning(); }
  void SetPollIntervalSecs(float seconds) { m_pollIntervalSecs = seconds; }

protected:
  virtual std::shared_ptr<NetworkHealthCheckRequest> CreateHealthCheckRequest() = 0;

private:
  void Publish(bool reachable);
  void EnsurePolling();
  engine::Routine Poll();

  Delegate<NetworkAccessModel&> m_networkReachabilityUpdate{"NetworkAccessModel.NetworkReachabilityUpdate"};
  bool m_polling = false;
  float m_pollIntervalSecs = 5.0f;          // seconds between two health checks
  bool m_lastPublishedReachability = false;
  bool m_networkReportedUnreachable = false;
  engine::RoutineHandle m_pollRoutine;
};

}  // namespace game

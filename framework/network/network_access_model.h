#pragma once

#include "framework/events/delegate.h"

namespace game {

/// Whether the network can be used now, from the device's reachability and the failures requests
/// report.
class NetworkAccessModel {
public:
  virtual ~NetworkAccessModel() = default;
  /// Raised with the model when the published reachability changes.
  virtual Delegate<NetworkAccessModel&>& NetworkReachabilityUpdate() = 0;
  /// Tests reachability now, publishes it and returns it.
  virtual bool CheckAndUpdateNetworkReachability() = 0;
  virtual bool IsNetworkReachable() const = 0;
  /// A request found the network down.
  virtual void ReportNetworkUnreachable() = 0;
};

/// A request whose answer says whether the network is usable again.
class NetworkHealthCheckRequest {
public:
  virtual ~NetworkHealthCheckRequest() = default;
  virtual bool IsNetworkAvailable() const = 0;
};

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/network/network_service_impl.h"

namespace game {

/// The application's network service. It forwards to the implementation set for the current Engine;
/// when none is set, the first use makes a "NetworkService" object, kept across scene loads, with a
/// DefaultNetworkServiceImpl.
class NetworkService {
public:
  static NetworkServiceImpl& Impl();
  /// Replaces the implementation, a component (held by handle); null, or its object's end, goes back
  /// to the default on next use.
  static void SetImpl(NetworkServiceImpl* impl);

  static Delegate<NetworkRequest&>& RequestStatusUpdated() { return Impl().RequestStatusUpdated(); }
  static Delegate<>& ConnectionStatusUpdated() { return Impl().ConnectionStatusUpdated(); }
  static std::vector<std::shared_ptr<NetworkRequest>> activeRequests() { return Impl().activeRequests(); }
  static std::shared_ptr<NetworkRequest> TrackRequest(const std::string& id) { return Impl().TrackRequest(id); }
  static std::shared_ptr<NetworkRequest> TrackRequest(const std::string& id, float timeoutSeconds) {
    return Impl().TrackRequest(id, timeoutSeconds);
  }
  static void TestInternetConnection() { Impl().TestInternetConnection(); }
  static bool hasInternetConnection() { return Impl().hasInternetConnection(); }
  static NetworkRequestStatusSummary GetRequestStatusSummary() { return Impl().GetRequestStatusSummary(); }
};

}  // namespace game

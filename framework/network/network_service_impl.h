#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/delegate.h"
#include "framework/network/network_request.h"

namespace game {

/// What the network facade forwards to: the application's tracked requests and whether the internet
/// answers.
class NetworkServiceImpl {
public:
  virtual ~NetworkServiceImpl() = default;

  /// A tracked request was added or changed status.
  virtual Delegate<NetworkRequest&>& RequestStatusUpdated() = 0;
  /// The connection flag was set (on every setting, changed or not).
  virtual Delegate<>& ConnectionStatusUpdated() = 0;

  /// The tracked requests in tracking order (a new list).
  virtual std::vector<std::shared_ptr<NetworkRequest>> activeRequests() const = 0;
  /// Tracks a request with the default time-out.
  virtual std::shared_ptr<NetworkRequest> TrackRequest(const std::string& requestId) = 0;
  /// Tracks a request; a time-out not above 0 never times out.
  virtual std::shared_ptr<NetworkRequest> TrackRequest(const std::string& requestId, float timeoutSeconds) = 0;
  virtual void TestInternetConnection() = 0;
  virtual bool hasInternetConnection() const = 0;
  virtual NetworkRequestStatusSummary GetRequestStatusSummary() const = 0;
};

}  // namespace game

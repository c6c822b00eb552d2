#pragma once

#include <cstdint>
#include <string>

#include "framework/events/delegate.h"

namespace game {

/// Where one tracked request stands.
enum class NetworkRequestStatus : std::int32_t { IN_PROGRESS = 0, SUCCEEDED = 1, FAILED = 2 };

/// "IN_PROGRESS", "SUCCEEDED" or "FAILED".
const char* NetworkRequestStatusName(NetworkRequestStatus status);

/// One request the network service tracks. Its owner calls Succeeded or Failed when it ends; the
/// service times it out otherwise.
class NetworkRequest {
public:
  virtual ~NetworkRequest() = default;

  /// Raised with the request each time its status changes.
  Delegate<NetworkRequest&> StatusUpdated{"NetworkRequest.StatusUpdated"};

  virtual const std::string& requestId() const = 0;
  virtual NetworkRequestStatus status() const = 0;
  /// Engine seconds (scaled) when it was tracked.
  virtual float timeStart() const = 0;
  virtual void Succeeded() = 0;
  virtual void Failed() = 0;
};

/// The tracked requests counted by status.
struct NetworkRequestStatusSummary {
  std::int32_t countInProgress = 0;
  std::int32_t countFailed = 0;
  std::int32_t countSuccess = 0;

  std::int32_t countTotal() const { return countInProgress + countFailed + countSuccess; }
  /// "[NetworkRequestStatusSummary inProgress=n, success=s, failed=f, total=t]".
  std::string ToString() const;
};

}  // namespace game

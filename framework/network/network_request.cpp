/*
 * Turns a request status into its enumerator's name, and a status summary into one line whose
 * total is added up from the three counts on each call.
 */
#include "framework/network/network_request.h"

namespace game {

const char* NetworkRequestStatusName(NetworkRequestStatus status) {
  switch (status) {
    case NetworkRequestStatus::IN_PROGRESS:
      return "IN_PROGRESS";
    case NetworkRequestStatus::SUCCEEDED:
      return "SUCCEEDED";
    case NetworkRequestStatus::FAILED:
      return "FAILED";
  }
  // Reached only by a value outside the three enumerators, such as a cast integer.
  return "UNKNOWN";
}

std::string NetworkRequestStatusSummary::ToString() const {
  return "[NetworkRequestStatusSummary inProgress=" + std::to_string(countInProgress) +
         ", success=" + std::to_string(countSuccess) + ", failed=" + std::to_string(countFailed) +
         ", total=" + std::to_string(countTotal()) + "]";
}

}  // namespace game

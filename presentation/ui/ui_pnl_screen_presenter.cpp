/*
 * Turns a load error into fixed text for the presenter's failed-load log line.
 */
#include "presentation/ui/ui_pnl_screen_presenter.h"

namespace game {

const char* ErrorTypeName(ErrorType type) {
  switch (type) {
    case ErrorType::NONE:
      return "NONE";
    case ErrorType::NETWORK:
      return "NETWORK";
    case ErrorType::INVALID_RESPONSE:
      return "INVALID_RESPONSE";
    case ErrorType::RESPONSE_ERROR_MESSAGE:
      return "RESPONSE_ERROR_MESSAGE";
    case ErrorType::TIMEOUT:
      return "TIMEOUT";
    case ErrorType::FAIL:
      return "FAIL";
    case ErrorType::MARKET_NOT_SETUP:
      return "MARKET_NOT_SETUP";
  }
  // Reached by a value with no case above, such as an out-of-range integer cast to the enum.
  return "UNKNOWN";
}

}  // namespace game

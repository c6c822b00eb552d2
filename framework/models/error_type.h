#pragma once

#include <cstdint>

namespace game {

/// Why a model's load or a network request failed.
enum class ErrorType : std::int32_t {
  NONE = 0,
  NETWORK = 1,
  INVALID_RESPONSE = 2,
  RESPONSE_ERROR_MESSAGE = 3,
  TIMEOUT = 4,
  FAIL = 5,
  MARKET_NOT_SETUP = 6,
};

}  // namespace game

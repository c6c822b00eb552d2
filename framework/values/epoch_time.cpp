/*
 * Subtracts the offset before counting seconds, so 02:00 at +2 h counts as 00:00.
 */
#include "framework/values/epoch_time.h"

namespace game {

double ToEpochTime(const DateTimeOffset& value) {
  const auto utc = value.local - value.offset;
  return std::chrono::duration<double>(utc.time_since_epoch()).count();
}

}  // namespace game

#pragma once

#include <chrono>

namespace game {

/// A moment with the UTC offset it was written in (a server's "2026-01-01T01:00:00+01:00").
struct DateTimeOffset {
  std::chrono::sys_time<std::chrono::microseconds> local{};  // the wall-clock reading, taken as if it were UTC
  std::chrono::minutes offset{0};                            // local minus UTC
};

/// Seconds since 1970-01-01 00:00:00 UTC, fractions kept, measured on the moment's UTC reading.
double ToEpochTime(const DateTimeOffset& value);

}  // namespace game

/*
 * Keeps the one shared timestamp queue, a function-local static built on first use.
 */
#include "devtools/diagnostics/debug_stopwatch.h"

namespace game {

std::deque<DebugStopwatch::TimestampedString>& DebugStopwatch::Timestamps() {
  static std::deque<TimestampedString> timestamps;
  return timestamps;
}

}  // namespace game

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/platform/json.h"

namespace engine::platform {

/// Analytics custom events, kept in a local log in the data directory: one JSON line per event,
/// {"time": ISO-8601 UTC, "event": name, "data": {...}}, in analytics.log. Past 1 MiB the file
/// becomes analytics.log.1 (replacing the older one) and a new one starts. A failed write logs a
/// warning through the engine log only, never through the game's error facade, which itself sends
/// an "error" event: an error must not feed itself.
class Analytics {
public:
  static constexpr std::uintmax_t MAX_LOG_BYTES = 1024u * 1024u;
  static constexpr const char* LOG_FILE = "analytics.log";
  static constexpr const char* ROTATED_LOG_FILE = "analytics.log.1";

  /// Appends one event; data should be an object ({"class": ..., "message": ..., "version": ...}).
  /// Returns whether the line was written.
  static bool CustomEvent(std::string_view name, const json::Json& data);
};

}  // namespace engine::platform

/*
 * Appends one JSON line per event to a log and, after the write, renames a log that has grown past
 * its limit. The file is opened and closed within each call, so no handle is held between events.
 */
#include "engine/platform/analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/log/log.h"
#include "engine/platform/files.h"

namespace engine::platform {
namespace {

std::string UtcTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part below one second: 1700000000123 gives 123, printed as
  // ".123".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
  return text;
}

}  // namespace

bool Analytics::CustomEvent(std::string_view name, const json::Json& data) {
  json::Json line = json::Json::object();
  line["time"] = UtcTimestamp();
  line["event"] = std::string(name);
  line["data"] = data.is_object() ? data : json::Json::object();

  const std::optional<std::filesystem::path> path = Files::FullPath(LOG_FILE);
  if (!path) {
    Log::Warning("Analytics: event '" + std::string(name) + "' not recorded: no data directory");
    return false;
  }
  {
    // The inner scope closes the stream before the file is measured and perhaps renamed. The flush
    // makes a failed write show in the stream state tested below.
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << json::Write(line, LOG_FILE) << '\n';
    out.flush();
    if (!out) {
      Log::Warning("Analytics: event '" + std::string(name) + "' not recorded: cannot write " + path->string());
      return false;
    }
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(*path, ec);
  if (!ec && size > MAX_LOG_BYTES) {
    // A failed rename only warns: the event is already written, and the next one tries again.
    std::filesystem::rename(*path, path->parent_path() / ROTATED_LOG_FILE, ec);
    if (ec) Log::Warning("Analytics: cannot rotate " + path->string() + ": " + ec.message());
  }
  return true;
}

}  // namespace engine::platform

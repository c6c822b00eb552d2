/*
 * Formats byte counts as text and writes a sorted memory report to the log. LogMemoryEntries takes
 * the list by value, so sorting it and adding the total leave the caller's list alone. The total
 * in bytes is returned whether or not the single entries are logged.
 */
#include "devtools/diagnostics/memory_entry.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log/log.h"
#include "engine/core/time/time.h"

namespace game {

std::string MemoryEntryText(const MemoryEntry& entry) {
  // The unit is chosen before rounding, so 999999 bytes print as "1000.0kB" and 1000000 bytes as
  // "1.0mB".
  if (entry.estimatedSize < 1000000) return fmt::format("{}: {:.1f}kB", entry.name, entry.estimatedSize / 1000.0);
  return fmt::format("{}: {:.1f}mB", entry.name, entry.estimatedSize / 1000000.0);
}

std::string EngineTimeStamp() { return fmt::format("[{}]", engine::Time::time()); }

std::int32_t LogMemoryEntries(std::vector<MemoryEntry> entries, bool showAll, const std::string& header,
                              const std::string& totalLine) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const MemoryEntry& a, const MemoryEntry& b) { return a.estimatedSize > b.estimatedSize; });
  std::int64_t sum = 0;
  for (const MemoryEntry& e : entries) sum += e.estimatedSize;
  // The entries are 32-bit like the sizes they add up; a total past that is pinned rather than wrapped
  // into a negative number of bytes.
  const auto total = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
  // Put in front only after sorting and summing, so the total is not counted into itself and
  // entries.front() below is the total, even for an empty list.
  entries.insert(entries.begin(), MemoryEntry{"Total", total});

  engine::Log::Info(EngineTimeStamp() + " " + header);
  if (showAll) {
    for (const MemoryEntry& e : entries) engine::Log::Info(EngineTimeStamp() + " - " + e.name + ", " + MemoryEntryText(e));
  } else {
    engine::Log::Info(EngineTimeStamp() + " " + totalLine + MemoryEntryText(entries.front()));
  }
  engine::Log::Info(EngineTimeStamp() + " ****** END ******");
  return total;
}

}  // namespace game

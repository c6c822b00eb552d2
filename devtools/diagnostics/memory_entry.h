#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// One line of the sound or texture memory log: what it is and how many bytes it is thought to hold.
struct MemoryEntry {
  std::string name;
  std::int32_t estimatedSize = 0;
};

/// name + ": " + the size in kB with one decimal, or in mB from 1000000 bytes on ("262.1kB", "4.2mB").
/// Written the same whatever the machine's locale.
std::string MemoryEntryText(const MemoryEntry& entry);

/// Sorts largest first, puts a "Total" entry in front and logs the header, the lines (all of them with
/// `showAll`, else the total alone) and the footer, each after the engine time. Returns the total.
/// `header` and `totalLine` are the words after "] ": "****** Sound Memory ******", "- Total Used Sound MB - ".
std::int32_t LogMemoryEntries(std::vector<MemoryEntry> entries, bool showAll, const std::string& header,
                              const std::string& totalLine);

/// "[" + the engine time + "]", the start of every memory log line.
std::string EngineTimeStamp();

}  // namespace game

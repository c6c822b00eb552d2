#pragma once

#include <cstdint>

namespace game {

/// Logs what the loaded sounds are thought to take in memory, for a debug button. Music streams, so a
/// clip whose name says "MUS_" is left out.
class DebugWindowSoundLogger {
public:
  /// The total alone; returns it in bytes.
  static std::int32_t ShowTotalSoundCount() { return LogLoadedSounds(false); }
  /// Every clip, largest first; returns the total in bytes.
  static std::int32_t ShowAllLoadedSounds() { return LogLoadedSounds(true); }
  static std::int32_t LogLoadedSounds(bool showAll);
};

}  // namespace game

#include "devtools/diagnostics/debug_window_sound_logger.h"

#include <string>
#include <vector>

#include "devtools/diagnostics/memory_entry.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log/log.h"

namespace game {

std::int32_t DebugWindowSoundLogger::LogLoadedSounds(bool showAll) {
  std::vector<MemoryEntry> entries;
  for (const engine::AudioClip& clip : engine::AudioClip::AllLoaded()) {
    const std::string& name = clip.name();
    if (name.find("MUS_") != std::string::npos) {
      engine::Log::Info(EngineTimeStamp() + " - Drop file because it looks like Music.  Assuming Music is streaming - " + name);
      continue;
    }
    // Two bytes a sample frame, as the clips are counted on the devices the game ships for.
    const float bytes = clip.length() * static_cast<float>(clip.frequency()) * 2.0f;
    entries.push_back({name, static_cast<std::int32_t>(bytes)});
  }
  return LogMemoryEntries(std::move(entries), showAll, "****** Sound Memory ******", "- Total Used Sound MB - ");
}

}  // namespace game

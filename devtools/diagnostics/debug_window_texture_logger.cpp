/*
 * Estimates each loaded texture's bytes from its width, height and format, then hands the list to
 * LogMemoryEntries, whose total is returned.
 */
#include "devtools/diagnostics/debug_window_texture_logger.h"

#include <vector>

#include "devtools/diagnostics/memory_entry.h"
#include "engine/render/texture.h"

namespace game {

int DebugWindowTextureLogger::EstimatePixelSize(int format) {
  switch (format) {
    case 30:
    case 31:
      return 1;
    case 32:
    case 33:
      return 2;
    default:
      return 4;
  }
}

// Counts the full-size image alone, without mipmaps: 1024 by 512 at 4 bytes a pixel gives 2097152.
std::int32_t DebugWindowTextureLogger::EstimateSize(int width, int height, int format) {
  return width * height * EstimatePixelSize(format);
}

std::int32_t DebugWindowTextureLogger::EstimateSize(const engine::Texture& texture) {
  return EstimateSize(texture.width(), texture.height(), texture.format());
}

std::int32_t DebugWindowTextureLogger::LogLoadedTextures(bool showAll) {
  std::vector<MemoryEntry> entries;
  for (const engine::Texture::Info& info : engine::Texture::AllLoaded())
    entries.push_back({info.name, EstimateSize(info.width, info.height, info.format)});
  // The list is moved, so entries must not be read after this call.
  return LogMemoryEntries(std::move(entries), showAll, "****** Texture Memory ******", "- Total Used Texture MB - ");
}

}  // namespace game

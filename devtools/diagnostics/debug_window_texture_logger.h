#pragma once

#include <cstdint>

namespace engine {
class Texture;
}

namespace game {

/// Logs what the loaded textures are thought to take in memory, for a debug button.
class DebugWindowTextureLogger {
public:
  static std::int32_t ShowTotalTextureCount() { return LogLoadedTextures(false); }
  static std::int32_t ShowAllLoadedTextures() { return LogLoadedTextures(true); }
  static std::int32_t LogLoadedTextures(bool showAll);

  /// Bytes a pixel by the engine's format number: the one- and two-byte formats 30 to 33, else 4.
  /// This engine keeps every texture as RGBA32, so loaded textures always count 4.
  static int EstimatePixelSize(int format);
  static std::int32_t EstimateSize(int width, int height, int format);
  static std::int32_t EstimateSize(const engine::Texture& texture);
};

}  // namespace game

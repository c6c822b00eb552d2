#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class FontAsset;

/// One line of text as a picture: white where the glyphs are, alpha their coverage.
struct TextRaster {
  TextureRef texture;   // null for an empty line
  int width = 0;        // pixels
  int height = 0;       // pixels: the face's height, whatever the line holds
};

/// Text drawing for text meshes and the UI toolkit: TrueType fonts through SDL2_ttf, each opened once per
/// raster size, and lines of text rasterised once and kept in a bounded cache (least recently used lines
/// go first). Without a font file it falls back to the built-in 5 x 7 bitmap font, ASCII only, with one
/// warning. One per Engine (Engine::Service); needs no display.
///
/// A label that names no font uses the default font, found once: $QUIB_FONT (a font file, or "builtin"),
/// then DejaVu Sans, Liberation Sans, FreeSans at their Debian locations, then the first .ttf under the
/// system font directory (see FindDefaultFont).
class FontService {
public:
  static constexpr std::size_t DEFAULT_CACHE_CAPACITY = 256;   // lines kept

  FontService();
  ~FontService();
  FontService(const FontService&) = delete;
  FontService& operator=(const FontService&) = delete;

  /// The current Engine's service.
  static FontService& Current();

  /// True when text without a font of its own is drawn with the built-in bitmap font.
  bool DefaultIsBuiltin();
  /// The default font file; empty for the built-in font.
  const std::filesystem::path& DefaultFontFile();

  /// Pixels from one baseline to the next of `font` (null: the default) at `pixelSize`.
  int LineHeight(const FontAsset* font, int pixelSize);
  /// Width in pixels of one line.
  int Measure(const FontAsset* font, int pixelSize, std::string_view line);
  /// One line rasterised (no line breaks inside), from the cache when it was drawn before. A font that
  /// cannot be opened logs one error naming its file and the default font stands in.
  TextRaster Rasterise(const FontAsset* font, int pixelSize, std::string_view line);

  void SetCacheCapacity(std::size_t lines);
  std::size_t CachedLines() const { return m_lru.size(); }

private:
  struct Face {
    std::string file;
    int size = 0;
    void* font = nullptr;   // TTF_Font; null when it could not be opened
  };
  struct CachedLine {
    std::string key;
    TextRaster raster;
  };

  void ResolveDefault();
  /// The TTF face for (font, size); null means the built-in bitmap font.
  void* FaceFor(const FontAsset* font, int pixelSize);
  TextRaster RenderLine(void* face, std::string_view line);
  void Trim();

  bool m_ttfReady = false;
  bool m_defaultResolved = false;
  std::filesystem::path m_defaultFile;
  std::vector<Face> m_faces;
  std::list<CachedLine> m_lru;   // most recent first
  std::unordered_map<std::string, std::list<CachedLine>::iterator> m_index;
  std::size_t m_capacity = DEFAULT_CACHE_CAPACITY;
  std::string m_key;             // reused while looking lines up
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"

namespace engine {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// A picture in memory, RGBA with 8 bits a channel: loaded from PNG by resource path (one shared object
/// per path), decoded from PNG bytes (web responses), or made in code. Pixel (0, 0) is the bottom left,
/// as are uv coordinates. The back-ends upload a texture lazily and again after each Apply.
class Texture {
public:
  /// Every texture reports this format number (RGBA, 8 bits a channel).
  static constexpr int RGBA32 = 4;

  /// A new texture filled with transparent black. Sizes below 1 become 1 (logged).
  static TextureRef Create(int width, int height, int format = RGBA32, bool mipmaps = false);
  /// Decodes PNG (or any format SDL2_image reads) bytes; null, with an error naming `name`, when they
  /// are not an image.
  static TextureRef FromPngBytes(const std::uint8_t* bytes, std::size_t size, std::string name);
  /// The texture at a resource path ("Textures/logo", relative to data/resources/, no extension), one
  /// object per path while anything holds it; null with a warning when missing.
  static TextureRef Load(std::string_view resourcePath);
  /// The same by the path a data file writes ("resources/Textures/logo.png"); null with an error when missing.
  static TextureRef LoadFile(std::string_view dataPath);

  /// One line of AllLoaded.
  struct Info {
    std::string name;
    int width = 0;
    int height = 0;
    int format = RGBA32;
  };
  /// Every texture alive now, loaded or made in code, in creation order.
  static std::vector<Info> AllLoaded();

  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  int format() const { return RGBA32; }
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  /// Where it was loaded from ("resources/Textures/logo.png"); empty when made in code.
  const std::string& path() const { return m_path; }
  void SetPath(std::string path) { m_path = std::move(path); }

  FilterMode filterMode() const { return m_filterMode; }
  void SetFilterMode(FilterMode mode) { m_filterMode = mode; }
  TextureWrapMode wrapMode() const { return m_wrapMode; }
  void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

  /// False after Apply(true): reads then log an error and give transparent black, writes are refused.
  bool isReadable() const { return m_readable; }

  Color GetPixel(int x, int y) const;
  /// All pixels, rows bottom first.
  std::vector<Color> GetPixels() const;
  /// Writes take effect in drawing at the next Apply.
  void SetPixel(int x, int y, Color color);
  /// `pixels` has width x height entries, rows bottom first; any other count is refused with an error.
  void SetPixels(const std::vector<Color>& pixels);
  void Fill(Color color);
  /// Hands the written pixels to drawing; with `makeNoLongerReadable` the texture stops being readable.
  void Apply(bool makeNoLongerReadable = false);

  // --- for the back-ends ---
  /// What drawing shows: RGBA bytes, rows top first (as SDL surfaces hold them).
  const std::vector<std::uint8_t>& DrawPixels() const { return m_drawPixels; }
  /// Grows at every Apply; back-ends re-upload when it differs from what they hold.
  std::uint32_t Version() const { return m_version; }
  /// A process-unique id (back-end caches key by it, since addresses are reused).
  std::uint64_t Id() const { return m_id; }
  /// The same picture with every colour white and alpha kept; made once per version and cached.
  const Texture& WhiteSilhouette() const;

private:
  std::size_t Offset(int x, int y) const;   // into m_pixels, rows bottom first
  bool CheckReadable(const char* what) const;

  int m_width;
  int m_height;
  std::string m_name;
  std::string m_path;
  FilterMode m_filterMode = FilterMode::Point;
  TextureWrapMode m_wrapMode = TextureWrapMode::Clamp;
  bool m_readable = true;
  std::vector<std::uint8_t> m_pixels;       // what scripts read and write; rows bottom first
  std::vector<std::uint8_t> m_drawPixels;   // what drawing shows; rows top first
  std::uint32_t m_version = 1;
  std::uint64_t m_id;
  mutable std::unique_ptr<Texture> m_silhouette;
  mutable std::uint32_t m_silhouetteVersion = 0;
};

}  // namespace engine

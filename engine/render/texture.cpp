/*
 * Keeps pictures in two byte buffers: one that callers read and write, bottom row first, and one
 * that drawing uses, top row first. Apply copies the first into the second and raises the version,
 * so edits stay invisible until it runs. Images are decoded through SDL2_image, and those loaded
 * by path are kept on their cached asset so that later loads share one object. A process-wide list
 * under a mutex records living textures for AllLoaded.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/log/log.h"
#include "engine/core/resources/binary_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/resources.h"

namespace engine {
namespace {

// Atomic, so textures constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> s_nextId{1};

// Textures alive now, for AllLoaded. Silhouettes are internal and not listed. The list and its lock are
// never destroyed: process-wide caches (the darkness shader's masks in the shader table) release their
// textures during static destruction, possibly after a list with static storage would be gone.
std::mutex& ListMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<Texture*>& LiveTextures() {
  static auto* list = new std::vector<Texture*>;
  return *list;
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 becomes 127.5 and so 128. The negated test
// also sends NaN to 0, keeping it away from lround.
std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return std::uint8_t(std::lround(v * 255.0f));
}

TextureRef Decode(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  // The 1 makes SDL_image close `rw` itself, on failure as well, so it is not freed here.
  SDL_Surface* loaded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
  if (loaded == nullptr) {
    Log::Error("texture '" + name + "': not an image (" + std::string(IMG_GetError()) + "); nothing loaded");
    return nullptr;
  }
  // RGBA32 names a byte order, so the bytes lie in memory as r, g, b, a on either endianness,
  // which the loop below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Log::Error("texture '" + name + "': cannot convert to RGBA (" + std::string(SDL_GetError()) + ")");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  texture->SetName(name);
  std::vector<Color> pixels(std::size_t(rgba->w) * std::size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, because SDL may pad them beyond width x 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
    // SDL stores the top row first and SetPixels wants the bottom row first; with a height of 4,
    // surface row 0 goes to row 3.
    const int bottomUpRow = rgba->h - 1 - y;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      pixels[std::size_t(bottomUpRow) * std::size_t(rgba->w) + std::size_t(x)] =
          Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  texture->SetPixels(pixels);
  // Without this the draw buffer would stay transparent black. Passing false keeps the texture
  // readable.
  texture->Apply(false);
  return texture;
}

// The texture decoded from a cached image asset, made once and kept on the asset.
TextureRef FromAsset(const std::shared_ptr<TextureAsset>& asset) {
  if (asset == nullptr) return nullptr;
  // The asset stores its decoded object under a general type, so it is cast back; only the line at
  // the end of this function puts one there.
  if (asset->Decoded() != nullptr) return std::static_pointer_cast<Texture>(asset->Decoded());
  TextureRef texture = Decode(asset->Bytes().data(), asset->Bytes().size(), asset->Path());
  if (texture == nullptr) return nullptr;
  // Decode named the texture by its path so that its errors point to the file; from here on it
  // carries the asset's name.
  texture->SetName(asset->Name());
  texture->SetPath(asset->Path());
  asset->SetDecoded(texture);
  return texture;
}

}  // namespace

// Both buffers start as zeros, transparent black, and the texture joins the live list at once.
// Sizes are raised to at least 1, so neither buffer is empty.
Texture::Texture(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_id(s_nextId++) {
  const std::size_t bytes = std::size_t(m_width) * std::size_t(m_height) * 4;
  m_pixels.assign(bytes, 0);
  m_drawPixels.assign(bytes, 0);
  std::lock_guard<std::mutex> lock(ListMutex());
  LiveTextures().push_back(this);
}

// A silhouette was already taken off the list, so for it the erase finds nothing. A texture's own
// silhouette is destroyed after this body ends and the lock is released, so its destructor can
// take the same non-recursive mutex.
Texture::~Texture() {
  std::lock_guard<std::mutex> lock(ListMutex());
  auto& list = LiveTextures();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TextureRef Texture::Create(int width, int height, int format, bool mipmaps) {
  (void)mipmaps;   // no mipmaps are built: the 2D game draws textures near their own size
  if (width < 1 || height < 1) Log::Error("Texture::Create: size " + std::to_string(width) + " x " +
                                          std::to_string(height) + " is not positive; using at least 1 x 1");
  if (format != RGBA32) Log::Info("Texture::Create: format " + std::to_string(format) + " is stored as RGBA32");
  return std::make_shared<Texture>(width, height);
}

TextureRef Texture::FromPngBytes(const std::uint8_t* bytes, std::size_t size, std::string name) {
  if (bytes == nullptr || size == 0) {
    Log::Error("texture '" + name + "': no bytes; nothing loaded");
    return nullptr;
  }
  return Decode(bytes, size, name);
}

TextureRef Texture::Load(std::string_view resourcePath) {
  return FromAsset(Resources::Load<TextureAsset>(resourcePath).Shared());
}

TextureRef Texture::LoadFile(std::string_view dataPath) {
  ResourceCache* cache = ResourceCache::Current();
  if (cache == nullptr) return nullptr;
  return FromAsset(cache->LoadFile<TextureAsset>(dataPath).Shared());
}

std::vector<Texture::Info> Texture::AllLoaded() {
  std::lock_guard<std::mutex> lock(ListMutex());
  std::vector<Info> out;
  // Copies the details out under the lock, so no pointer to a texture that might die leaves this
  // function.
  for (const Texture* t : LiveTextures()) out.push_back({t->m_name, t->m_width, t->m_height, RGBA32});
  return out;
}

// Does no range check; callers clamp or reject coordinates first. In a texture 10 wide, pixel (3,
// 2) starts at byte (2 * 10 + 3) * 4 = 92.
std::size_t Texture::Offset(int x, int y) const {
  return (std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4;
}

bool Texture::CheckReadable(const char* what) const {
  if (m_readable) return true;
  Log::Error(std::string("texture '") + m_name + "': " + what +
             " on a texture that is no longer readable (Apply(true) was called)");
  return false;
}

Color Texture::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel")) return Color::Clear();
  // Reads outside the picture give the nearest edge pixel, unlike SetPixel, which ignores such
  // positions.
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  const std::uint8_t* p = &m_pixels[Offset(x, y)];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

std::vector<Color> Texture::GetPixels() const {
  // The pixel buffer is empty by now, so a full-sized clear result is built from the dimensions,
  // and callers can still index it by width and height.
  if (!CheckReadable("GetPixels"))
    return std::vector<Color>(std::size_t(m_width) * std::size_t(m_height), Color::Clear());
  std::vector<Color> out;
  out.reserve(std::size_t(m_width) * std::size_t(m_height));
  for (std::size_t i = 0; i < m_pixels.size(); i += 4)
    out.emplace_back(m_pixels[i] / 255.0f, m_pixels[i + 1] / 255.0f, m_pixels[i + 2] / 255.0f,
                     m_pixels[i + 3] / 255.0f);
  return out;
}

void Texture::SetPixel(int x, int y, Color color) {
  if (!CheckReadable("SetPixel")) return;
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  std::uint8_t* p = &m_pixels[Offset(x, y)];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Texture::SetPixels(const std::vector<Color>& pixels) {
  if (!CheckReadable("SetPixels")) return;
  if (pixels.size() != std::size_t(m_width) * std::size_t(m_height)) {
    Log::Error("texture '" + m_name + "': SetPixels got " + std::to_string(pixels.size()) + " pixels for " +
               std::to_string(m_width) + " x " + std::to_string(m_height) + "; nothing written");
    return;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    m_pixels[i * 4] = ToByte(pixels[i].r);
    m_pixels[i * 4 + 1] = ToByte(pixels[i].g);
    m_pixels[i * 4 + 2] = ToByte(pixels[i].b);
    m_pixels[i * 4 + 3] = ToByte(pixels[i].a);
  }
}

void Texture::Fill(Color color) {
  if (!CheckReadable("Fill")) return;
  // Converted once up front, then the same four bytes are copied to every pixel.
  const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < m_pixels.size(); i += 4) std::copy(c, c + 4, &m_pixels[i]);
}

// Copies the rows in reverse order, so bottom row 0 lands in the last row of the draw buffer. The
// version is raised after the copy, which tells back-ends and the silhouette cache that their data
// is out of date.
void Texture::Apply(bool makeNoLongerReadable) {
  if (!m_readable) {
    Log::Error("texture '" + m_name + "': Apply on a texture that is no longer readable; nothing changed");
    return;
  }
  const std::size_t rowBytes = std::size_t(m_width) * 4;
  for (int y = 0; y < m_height; ++y)
    std::copy_n(&m_pixels[std::size_t(y) * rowBytes], rowBytes,
                &m_drawPixels[std::size_t(m_height - 1 - y) * rowBytes]);
  ++m_version;
  if (makeNoLongerReadable) {
    m_readable = false;
    // Clearing alone would keep the capacity; the shrink asks for the memory back. The draw buffer
    // remains, so the texture can still be drawn.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
  }
}

// Rebuilds only when the version has moved since the last build. It reads the draw buffer, so it
// shows applied pixels only and works after Apply(true). The result belongs to this texture and
// must not outlive it.
const Texture& Texture::WhiteSilhouette() const {
  if (m_silhouette == nullptr || m_silhouetteVersion != m_version) {
    if (m_silhouette == nullptr) {
      // The constructor lists the new texture and releases the mutex before returning, so locking
      // again on the next line does not deadlock.
      m_silhouette = std::make_unique<Texture>(m_width, m_height);
      std::lock_guard<std::mutex> lock(ListMutex());
      auto& list = LiveTextures();
      list.erase(std::remove(list.begin(), list.end(), m_silhouette.get()), list.end());
    }
    m_silhouette->m_name = m_name + " (silhouette)";
    std::vector<std::uint8_t>& out = m_silhouette->m_drawPixels;
    for (std::size_t i = 0; i < m_drawPixels.size(); i += 4) {
      // White with the source alpha: (10, 20, 30, 128) becomes (255, 255, 255, 128). Offsets match
      // because both textures have the same size and row order.
      out[i] = out[i + 1] = out[i + 2] = 255;
      out[i + 3] = m_drawPixels[i + 3];
    }
    // The same object is reused with its id unchanged, so raising its own version is what makes
    // back-ends upload it again.
    ++m_silhouette->m_version;
    m_silhouetteVersion = m_version;
  }
  return *m_silhouette;
}

}  // namespace engine

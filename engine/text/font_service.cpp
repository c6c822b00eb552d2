/*
 * Turns lines of text into textures and measures them, with SDL2_ttf or with the built-in bitmap
 * font. Each request first goes through FaceFor, which maps a font and size to an opened face,
 * where null stands for the bitmap font. Rasterise then looks the face and line up in a least
 * recently used cache and calls RenderLine only on a miss. Faces stay open until the service is
 * destroyed, and the cache keys depend on that. The members are changed without locking, so calls
 * must not overlap.
 */
#include "engine/text/font_service.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/render/bitmap_font.h"
#include "engine/text/default_font.h"
#include "engine/text/font_asset.h"

namespace engine {
namespace {

// Code points in UTF-8 text; the built-in font draws one glyph ('?' outside ASCII) for each.
std::string AsciiGlyphs(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    // Skipping continuation bytes leaves one output character per code point: "é" is the bytes C3
    // A9, where C3 gives '?' and A9 is dropped.
    if ((c & 0xC0u) == 0x80u) continue;   // continuation byte
    out.push_back(c < 0x80u ? char(c) : '?');
  }
  return out;
}

// Width is the glyph count times ADVANCE, the same sum Measure uses for a null face, so both
// agree. An empty line keeps its height but gets no texture.
TextRaster RenderBuiltin(std::string_view line) {
  const std::string glyphs = AsciiGlyphs(line);
  TextRaster raster;
  raster.height = BitmapFont::LINE_HEIGHT;
  raster.width = int(glyphs.size()) * BitmapFont::ADVANCE;
  if (raster.width == 0) return raster;
  std::vector<Color> pixels(std::size_t(raster.width) * std::size_t(raster.height), Color(1, 1, 1, 0));
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    // The leftmost column is the highest of the GLYPH_WIDTH bits: in a glyph 5 wide, column 0
    // reads bit 4 and column 4 reads bit 0.
    const std::uint8_t* rows = BitmapFont::Glyph(glyphs[g]);
    for (int row = 0; row < BitmapFont::GLYPH_HEIGHT; ++row) {
      const int y = BitmapFont::GLYPH_HEIGHT - 1 - row;   // rows bottom first; the top pixel row stays clear
      for (int col = 0; col < BitmapFont::GLYPH_WIDTH; ++col)
        if ((rows[row] >> (BitmapFont::GLYPH_WIDTH - 1 - col)) & 1)
          pixels[std::size_t(y) * std::size_t(raster.width) + g * BitmapFont::ADVANCE + std::size_t(col)].a = 1.0f;
    }
  }
  raster.texture = Texture::Create(raster.width, raster.height);
  raster.texture->SetName("text \"" + std::string(line) + "\"");
  raster.texture->SetPixels(pixels);
  raster.texture->Apply();
  return raster;
}

}  // namespace

FontService::FontService() {
  m_ttfReady = TTF_Init() == 0;
  if (!m_ttfReady) Log::Error(std::string("text: SDL2_ttf did not start (") + TTF_GetError() + "); using the built-in font");
}

// Fonts have to be closed while SDL2_ttf is still running, so TTF_Quit comes last, and only if
// TTF_Init succeeded.
FontService::~FontService() {
  m_index.clear();
  m_lru.clear();
  for (Face& face : m_faces)
    if (face.font != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(face.font));
  if (m_ttfReady) TTF_Quit();
}

FontService& FontService::Current() { return Engine::Current().Service<FontService>(); }

void FontService::ResolveDefault() {
  if (m_defaultResolved) return;
  // Set before the search, so the outcome sticks even when no font is found; later changes to the
  // environment have no effect.
  m_defaultResolved = true;
  const DefaultFontChoice choice = FindDefaultFont(std::getenv("QUIB_FONT"), SystemFontCandidates(), SystemFontDirectory());
  m_defaultFile = m_ttfReady ? choice.file : std::filesystem::path();
  if (m_defaultFile.empty()) {
    if (choice.reason != "QUIB_FONT=builtin")
      Log::Warning("text: " + choice.reason + "; labels use the built-in 5 x 7 bitmap font");
  } else if (choice.reason.rfind("QUIB_FONT names", 0) == 0) {
    // This branch and the one above recognise cases by the text of the reason, so the wording in
    // FindDefaultFont and the strings compared here must change together.
    Log::Warning("text: " + choice.reason + "using " + m_defaultFile.string());
  }
}

bool FontService::DefaultIsBuiltin() {
  ResolveDefault();
  return m_defaultFile.empty();
}

const std::filesystem::path& FontService::DefaultFontFile() {
  ResolveDefault();
  return m_defaultFile;
}

// Looks for an opened face by file and size, and opens one on a miss. A named font that fails
// leads to one nested call with a null font; if the default fails as well, that call returns null
// and the bitmap font is used, so the recursion goes no deeper.
void* FontService::FaceFor(const FontAsset* font, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  std::string file = font != nullptr ? font->File().string() : DefaultFontFile().string();
  if (file.empty() || !m_ttfReady) return nullptr;
  for (const Face& face : m_faces) {
    // Size is part of the match because a face is opened for one size: the same file at 24 and 48
    // pixels takes two entries.
    if (face.size != pixelSize || face.file != file) continue;
    // A font of a label that could not be opened hands over to the default font.
    if (face.font == nullptr && font != nullptr) return FaceFor(nullptr, pixelSize);
    return face.font;
  }
  Face face;
  face.file = file;
  face.size = pixelSize;
  face.font = TTF_OpenFont(file.c_str(), pixelSize);
  if (face.font == nullptr)
    Log::Error("text: font " + (font != nullptr ? font->SourceName() + " (" + file + ")" : file) +
               " cannot be opened: " + TTF_GetError() + "; the default font stands in");
  // Failures are stored too, with a null font, so the next request for that file and size neither
  // opens it again nor repeats the error.
  m_faces.push_back(face);
  if (face.font == nullptr && font != nullptr) return FaceFor(nullptr, pixelSize);
  return face.font;
}

int FontService::LineHeight(const FontAsset* font, int pixelSize) {
  void* face = FaceFor(font, pixelSize);
  if (face == nullptr) return BitmapFont::LINE_HEIGHT;
  // At least 1, because TextMesh::Layout divides by this value.
  return std::max(1, TTF_FontLineSkip(static_cast<TTF_Font*>(face)));
}

int FontService::Measure(const FontAsset* font, int pixelSize, std::string_view line) {
  void* face = FaceFor(font, pixelSize);
  if (face == nullptr) return int(AsciiGlyphs(line).size()) * BitmapFont::ADVANCE;
  int w = 0, h = 0;
  // SDL2_ttf expects a null-terminated string, which a string_view does not promise, hence the
  // copy.
  const std::string text(line);
  if (TTF_SizeUTF8(static_cast<TTF_Font*>(face), text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Draws without touching the cache. An empty line, or one SDL2_ttf cannot draw, comes back with
// the face's height, width 0 and no texture, so callers must test the texture before using it.
TextRaster FontService::RenderLine(void* face, std::string_view line) {
  if (face == nullptr) return RenderBuiltin(line);
  TextRaster raster;
  raster.height = TTF_FontHeight(static_cast<TTF_Font*>(face));
  if (line.empty()) return raster;
  const std::string text(line);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(face), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    Log::Warning("text: \"" + text + "\" cannot be drawn: " + TTF_GetError());
    return raster;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return raster;
  raster.width = rgba->w;
  raster.height = rgba->h;
  std::vector<Color> pixels(std::size_t(rgba->w) * std::size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width times
    // 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
    // In a surface 20 rows high, row 0 at the top lands in texture row 19. The glyphs were drawn
    // in white, so only the top byte of each ARGB pixel, its alpha, is kept.
    const int dest = rgba->h - 1 - y;   // textures keep rows bottom first
    for (int x = 0; x < rgba->w; ++x)
      pixels[std::size_t(dest) * std::size_t(rgba->w) + std::size_t(x)] = Color(1, 1, 1, float(row[x] >> 24) / 255.0f);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  raster.texture = Texture::Create(raster.width, raster.height);
  raster.texture->SetName("text \"" + text + "\"");
  raster.texture->SetFilterMode(FilterMode::Bilinear);
  raster.texture->SetPixels(pixels);
  raster.texture->Apply();
  return raster;
}

TextRaster FontService::Rasterise(const FontAsset* font, int pixelSize, std::string_view line) {
  void* face = FaceFor(font, pixelSize);
  m_key.clear();
  // The face address stands for both file and size. It stays unique because faces are not closed
  // before the destructor, and labels that fell back to the default font share entries with those
  // that asked for it.
  m_key.append(face != nullptr ? std::to_string(reinterpret_cast<std::uintptr_t>(face)) : "builtin");
  m_key.push_back('\x1f');
  m_key.append(line);
  if (auto it = m_index.find(m_key); it != m_index.end()) {
    // Splicing moves the node to the front without copying it, and the iterator stored in the
    // index remains valid.
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return it->second->raster;
  }
  TextRaster raster = RenderLine(face, line);
  m_lru.push_front(CachedLine{m_key, raster});
  m_index.emplace(m_key, m_lru.begin());
  // The new line sits at the front and the capacity is at least 1, so trimming cannot remove it.
  Trim();
  return raster;
}

void FontService::SetCacheCapacity(std::size_t lines) {
  m_capacity = std::max<std::size_t>(1, lines);
  Trim();
}

void FontService::Trim() {
  while (m_lru.size() > m_capacity) {
    // The index entry goes first, since its key is read from the list node that is about to be
    // destroyed.
    m_index.erase(m_lru.back().key);
    m_lru.pop_back();
  }
}

}  // namespace engine

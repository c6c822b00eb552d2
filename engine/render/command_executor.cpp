#include "engine/render/command_executor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// std::lround of a float, without the library call a quad would otherwise make eight of: a float
/// plus one half is exact in double, so truncating it rounds halves away from zero as lround does.
long Round(float v) {
  if (!(std::fabs(v) < 1e9f)) return std::lround(v);
  return v >= 0.0f ? long(double(v) + 0.5) : -long(0.5 - double(v));
}

Uint8 Byte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return Uint8(Round(v * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

CommandExecutor::CommandExecutor(SDL_Renderer* renderer)
    : m_renderer(renderer), m_vertices(std::make_unique<std::vector<SDL_Vertex>>()) {}

CommandExecutor::~CommandExecutor() {
  for (auto& [id, cached] : m_textures)
    if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
}

SDL_Texture* CommandExecutor::Upload(const Texture& texture) {
  // Runs of sprites share one texture: the last one answers without a map lookup.
  if (&texture == m_lastSource && texture.Id() == m_lastSourceId && texture.Version() == m_lastSourceVersion &&
      m_lastUploaded != nullptr)
    return m_lastUploaded;
  Cached& c = m_textures[texture.Id()];
  c.lastUsed = m_frame;
  if (c.texture != nullptr && c.version == texture.Version() && c.width == texture.width() &&
      c.height == texture.height()) {
    Remember(texture, c.texture);
    return c.texture;
  }
  if (c.texture == nullptr || c.width != texture.width() || c.height != texture.height()) {
    if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
    m_lastTexture = nullptr;
    // ARGB8888 is the format SDL's software blitters have their fast paths for.
    c.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                  texture.height());
    c.width = texture.width();
    c.height = texture.height();
  }
  if (c.texture == nullptr) return nullptr;
  m_upload.resize(texture.DrawPixels().size());
  SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, texture.DrawPixels().data(),
                    texture.width() * 4, SDL_PIXELFORMAT_ARGB8888, m_upload.data(), texture.width() * 4);
  SDL_UpdateTexture(c.texture, nullptr, m_upload.data(), texture.width() * 4);
  c.version = texture.Version();
  Remember(texture, c.texture);
  return c.texture;
}

void CommandExecutor::Remember(const Texture& texture, SDL_Texture* uploaded) {
  m_lastSource = &texture;
  m_lastSourceId = texture.Id();
  m_lastSourceVersion = texture.Version();
  m_lastUploaded = uploaded;
}

void CommandExecutor::SetTextureState(SDL_Texture* t, BlendMode blend, bool bilinear, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b, std::uint8_t a) {
  // Runs of sprites share one texture and tint: skip calls that would change nothing.
  const std::uint64_t key = std::uint64_t(blend) | (std::uint64_t(bilinear) << 8) | (std::uint64_t(r) << 16) |
                            (std::uint64_t(g) << 24) | (std::uint64_t(b) << 32) | (std::uint64_t(a) << 40);
  if (t == m_lastTexture && key == m_lastState) return;
  m_lastTexture = t;
  m_lastState = key;
  SDL_SetTextureBlendMode(t, ToSdl(blend));
  SDL_SetTextureScaleMode(t, bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(t, r, g, b);
  SDL_SetTextureAlphaMod(t, a);
}

void CommandExecutor::Trim(int maxIdleFrames) {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (m_frame - it->second.lastUsed > std::uint64_t(maxIdleFrames)) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      if (it->second.texture == m_lastTexture) m_lastTexture = nullptr;
      if (it->second.texture == m_lastUploaded) m_lastSource = nullptr;
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void CommandExecutor::Execute(const DrawList& list, int width, int height) {
  ++m_frame;
  m_lastTexture = nullptr;
  m_lastSource = nullptr;   // a texture freed since the last frame may share an address with a new one
  const float h = float(height);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  const std::vector<DrawVertex>& vertices = list.Vertices();
  const std::vector<std::uint32_t>& indices = list.Indices();
  for (const DrawCommand& c : list.Commands()) {
    switch (c.kind) {
      case DrawCommandKind::Viewport: {
        // Screen rectangles are y-up from the bottom left; SDL's are y-down from the top left.
        const int x0 = int(std::floor(c.rect.x)), x1 = int(std::ceil(c.rect.x + c.rect.width));
        const int y0 = int(std::floor(h - (c.rect.y + c.rect.height))), y1 = int(std::ceil(h - c.rect.y));
        SDL_Rect clip{std::max(0, x0), std::max(0, y0), std::max(0, std::min(width, x1) - std::max(0, x0)),
                      std::max(0, std::min(height, y1) - std::max(0, y0))};
        if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{0, 0, 0, 0};
        SDL_RenderSetClipRect(m_renderer, &clip);
        break;
      }
      case DrawCommandKind::Clear: {
        SDL_Rect clip;
        SDL_RenderGetClipRect(m_renderer, &clip);
        if (SDL_RenderIsClipEnabled(m_renderer) == SDL_FALSE) clip = SDL_Rect{0, 0, width, height};
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255);
        SDL_RenderFillRect(m_renderer, &clip);
        break;
      }
      case DrawCommandKind::Quad: {
        const float w = std::fabs(c.rect.width), hh = std::fabs(c.rect.height);
        if (w <= 0.0f || hh <= 0.0f) break;
        const SDL_FRect dst{c.rect.x, h - (c.rect.y + hh), w, hh};
        if (c.texture == nullptr) {
          SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(c.blend));
          SDL_SetRenderDrawColor(m_renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
          SDL_RenderFillRectF(m_renderer, &dst);
          break;
        }
        SDL_Texture* t = Upload(c.silhouette ? c.texture->WhiteSilhouette() : *c.texture);
        if (t == nullptr) break;
        const float tw = float(c.texture->width()), th = float(c.texture->height());
        // uv is bottom-up; texture rows are top-down. Negative uv sizes mirror.
        const float u0 = std::min(c.uvRect.x, c.uvRect.x + c.uvRect.width);
        const float u1 = std::max(c.uvRect.x, c.uvRect.x + c.uvRect.width);
        const float v0 = std::min(c.uvRect.y, c.uvRect.y + c.uvRect.height);
        const float v1 = std::max(c.uvRect.y, c.uvRect.y + c.uvRect.height);
        const int sx = int(Round(u0 * tw)), sy = int(Round((1.0f - v1) * th));
        SDL_Rect src{sx, sy, std::max(1, int(Round(u1 * tw)) - sx), std::max(1, int(Round((1.0f - v0) * th)) - sy)};
        int flip = SDL_FLIP_NONE;
        if (c.uvRect.width < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
        if (c.uvRect.height < 0.0f) flip |= SDL_FLIP_VERTICAL;
        SetTextureState(t, c.blend, c.bilinear, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(m_renderer, t, &src, &dst);
        else SDL_RenderCopyExF(m_renderer, t, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        break;
      }
      case DrawCommandKind::Triangles: {
        SDL_Texture* t = nullptr;
        if (c.texture != nullptr) {
          t = Upload(c.silhouette ? c.texture->WhiteSilhouette() : *c.texture);
          if (t == nullptr) break;
          SetTextureState(t, c.blend, c.bilinear, 255, 255, 255, 255);
        } else {
          SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(c.blend));
        }
        std::vector<SDL_Vertex>& out = *m_vertices;
        out.clear();
        m_indices.clear();
        // Only the vertices this command uses, renumbered from 0.
        std::uint32_t lo = ~0u, hi = 0;
        for (std::uint32_t i = 0; i < c.indexCount; ++i) {
          lo = std::min(lo, indices[c.firstIndex + i]);
          hi = std::max(hi, indices[c.firstIndex + i]);
        }
        for (std::uint32_t v = lo; v <= hi; ++v) {
          const DrawVertex& d = vertices[v];
          SDL_Vertex s;
          s.position = SDL_FPoint{d.position.x, h - d.position.y};
          s.color = SDL_Color{Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)};
          s.tex_coord = SDL_FPoint{d.uv.x, 1.0f - d.uv.y};
          out.push_back(s);
        }
        for (std::uint32_t i = 0; i < c.indexCount; ++i) m_indices.push_back(int(indices[c.firstIndex + i] - lo));
        SDL_RenderGeometry(m_renderer, t, out.data(), int(out.size()), m_indices.data(), int(m_indices.size()));
        break;
      }
    }
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

}  // namespace engine

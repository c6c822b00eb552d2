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

/// The rectangle two triangles of a mesh make, when they make one: corners on the screen's axes, the
/// diagonal shared, uv running along the same axes and one colour throughout. `tri` holds six vertices.
struct CopyableRect {
  SDL_FRect dst;
  float u0, u1, v0, v1;   // texture coordinates at the left and right, top and bottom edges
  SDL_Color color;
};

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool AsRect(const SDL_Vertex* const tri[6], CopyableRect& out) {
  float x0 = tri[0]->position.x, x1 = x0, y0 = tri[0]->position.y, y1 = y0;
  for (int k = 1; k < 6; ++k) {
    x0 = std::min(x0, tri[k]->position.x);
    x1 = std::max(x1, tri[k]->position.x);
    y0 = std::min(y0, tri[k]->position.y);
    y1 = std::max(y1, tri[k]->position.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // Which corner each vertex is (bit 0 right, bit 1 bottom), and the uv seen at each edge.
  bool hasU[2] = {false, false}, hasV[2] = {false, false};
  float u[2] = {0, 0}, v[2] = {0, 0};
  int corners[2] = {0, 0};   // the corners each triangle touches, as bit sets
  for (int k = 0; k < 6; ++k) {
    const SDL_Vertex& p = *tri[k];
    const bool right = p.position.x == x1, bottom = p.position.y == y1;
    if ((!right && p.position.x != x0) || (!bottom && p.position.y != y0)) return false;
    if (!SameColor(p.color, tri[0]->color)) return false;
    if (hasU[right] ? p.tex_coord.x != u[right] : false) return false;
    if (hasV[bottom] ? p.tex_coord.y != v[bottom] : false) return false;
    u[right] = p.tex_coord.x;
    v[bottom] = p.tex_coord.y;
    hasU[right] = hasV[bottom] = true;
    corners[k / 3] |= 1 << (int(right) | (int(bottom) << 1));
  }
  // Each triangle three corners, together all four, so they share a diagonal and cover the rectangle once.
  const auto count = [](int bits) { return (bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1) + ((bits >> 3) & 1); };
  if (count(corners[0]) != 3 || count(corners[1]) != 3 || (corners[0] | corners[1]) != 15) return false;
  if (u[0] == u[1] || v[0] == v[1]) return false;
  for (const float w : {u[0], u[1], v[0], v[1]})
    if (!(w >= 0.0f && w <= 1.0f)) return false;   // a copy cannot wrap; SDL refuses such uv either way
  out = CopyableRect{SDL_FRect{x0, y0, x1 - x0, y1 - y0}, u[0], u[1], v[0], v[1], tri[0]->color};
  return true;
}

}  // namespace

void CommandExecutor::DrawTexturedTriangles(const DrawCommand& c, SDL_Texture* t, const std::uint32_t* indices,
                                            std::uint32_t lo) {
  // SDL's software renderer draws a textured triangle one texel short along each axis it spans: the last
  // column and row of a tile's picture never show (16 texels drawn over 60 pixels show as 15). Rectangle
  // copies sample every texel, so each pair of triangles that makes a rectangle on the screen's axes, with
  // its uv along the same axes and in one colour (every quad of a tile map), is drawn as a copy; the rest
  // go to SDL as triangles, in their order.
  const std::vector<SDL_Vertex>& out = *m_vertices;
  const float tw = float(c.texture->width()), th = float(c.texture->height());
  const auto flush = [&] {
    if (m_indices.empty()) return;
    SetTextureState(t, c.blend, c.bilinear, 255, 255, 255, 255);
    SDL_RenderGeometry(m_renderer, t, out.data(), int(out.size()), m_indices.data(), int(m_indices.size()));
    m_indices.clear();
  };
  std::uint32_t i = 0;
  for (; i + 6 <= c.indexCount; i += 3) {
    const SDL_Vertex* tri[6];
    for (int k = 0; k < 6; ++k) tri[k] = &out[indices[i + std::uint32_t(k)] - lo];
    CopyableRect r;
    if (!AsRect(tri, r)) {
      for (int k = 0; k < 3; ++k) m_indices.push_back(int(indices[i + std::uint32_t(k)] - lo));
      continue;
    }
    flush();
    const float ul = std::min(r.u0, r.u1), ur = std::max(r.u0, r.u1);
    const float vt = std::min(r.v0, r.v1), vb = std::max(r.v0, r.v1);
    const int sx = int(Round(ul * tw)), sy = int(Round(vt * th));
    const SDL_Rect src{sx, sy, std::max(1, int(Round(ur * tw)) - sx), std::max(1, int(Round(vb * th)) - sy)};
    int flip = SDL_FLIP_NONE;
    if (r.u0 > r.u1) flip |= SDL_FLIP_HORIZONTAL;
    if (r.v0 > r.v1) flip |= SDL_FLIP_VERTICAL;
    // Whole pixels, each edge rounded on its own: neighbouring quads share an edge, so they meet without
    // a gap or an overlap (SDL cuts a float rectangle's width down, which opens one-pixel seams).
    const int x0 = int(Round(r.dst.x)), y0 = int(Round(r.dst.y));
    const SDL_Rect dst{x0, y0, int(Round(r.dst.x + r.dst.w)) - x0, int(Round(r.dst.y + r.dst.h)) - y0};
    i += 3;   // the pair's second triangle
    if (dst.w <= 0 || dst.h <= 0) continue;   // thinner than a pixel: covers no pixel centre
    SetTextureState(t, c.blend, c.bilinear, r.color.r, r.color.g, r.color.b, r.color.a);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopy(m_renderer, t, &src, &dst);
    else SDL_RenderCopyEx(m_renderer, t, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
  }
  for (; i < c.indexCount; ++i) m_indices.push_back(int(indices[i] - lo));
  flush();
}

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
        if (t == nullptr) {
          for (std::uint32_t i = 0; i < c.indexCount; ++i) m_indices.push_back(int(indices[c.firstIndex + i] - lo));
          SDL_RenderGeometry(m_renderer, nullptr, out.data(), int(out.size()), m_indices.data(), int(m_indices.size()));
          break;
        }
        DrawTexturedTriangles(c, t, indices.data() + c.firstIndex, lo);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

}  // namespace engine

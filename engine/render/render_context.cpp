/*
 * Projects world-space geometry to screen pixels for one camera and passes it on to the draw list.
 * The constructor captures the camera's axes, viewport and scale once, so a camera that moves
 * afterwards needs a new context. Meshes and rectangles reach the material's shader as a
 * ShaderDrawInput, while placeholders and flat polygons go into the list directly. BeginItem
 * returns the item number that the drawing calls then take. DrawMesh and DrawFlat share one
 * scratch buffer, whose contents last only until the next such call.
 */
#include "engine/render/render_context.h"

#include <cmath>

#include "engine/core/scene/scene_object.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f; }
bool Near(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

// A colour of its own for every name, the same in every run: hue from a hash of the name.
Color ColorOfName(std::string_view name) {
  // 32-bit FNV-1a, written out so the colour does not depend on the standard library; the cast
  // makes bytes above 127 hash alike whether char is signed or not.
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
  // The hue lands in [0, 6), one unit per switch case. With h % 360 = 90 it is 1.5, x is 0.5 and
  // case 1 gives r 0.5, g 1, b 0.
  const float hue = float(h % 360u) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  const float s = 0.75f, v = 0.9f;
  float r = 0, g = 0, b = 0;
  switch (int(hue)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
  }
  // Maps a channel from 0..1 to 0.225..0.9, so no name comes out black or pure white; 0.5 becomes
  // 0.9 * 0.625 = 0.5625.
  auto mix = [&](float c) { return v * (1.0f - s + s * c); };
  return Color(mix(r), mix(g), mix(b), 1.0f);
}

}  // namespace

RenderContext::RenderContext(DrawList& list, const Camera& camera, int cameraIndex, std::vector<DrawVertex>& scratch)
    : m_list(list), m_camera(camera), m_cameraIndex(cameraIndex), m_scratch(scratch) {
  const Transform& t = camera.Object().GetTransform();
  m_viewport = camera.pixelRect();
  m_origin = t.Position();
  m_right = t.Right();
  m_up = t.Up();
  m_forward = t.Forward();
  const float s = camera.orthographicSize(), a = camera.aspect();
  // A size or aspect that is not positive gives scale 0 instead of a division by zero. For a
  // 1920x1080 viewport, size 5 and aspect 16/9, both scales come to 108 pixels per unit.
  m_pixelsPerUnitX = (s > 0.0f && a > 0.0f) ? m_viewport.width / (2.0f * s * a) : 0.0f;
  m_pixelsPerUnitY = s > 0.0f ? m_viewport.height / (2.0f * s) : 0.0f;
  m_screenOrigin = {m_viewport.x + m_viewport.width * 0.5f, m_viewport.y + m_viewport.height * 0.5f};
  m_axisAligned = Near(m_right.x, 1.0f) && Near(m_up.y, 1.0f);
}

int RenderContext::BeginItem(const Renderer& renderer, std::string_view artName, bool placeholder) {
  DrawItemInfo info;
  info.camera = m_cameraIndex;
  info.sortingLayer = renderer.sortingLayerID();
  info.sortingOrder = renderer.sortingOrder();
  info.depth = Depth(renderer.SortPoint());
  info.placeholder = placeholder;
  return m_list.BeginItem(renderer.Object().Name(), artName, info);
}

bool RenderContext::DrawMesh(const Vec3* vertices, const Vec2* uv, const Color* colors, std::size_t vertexCount,
                             const std::uint32_t* indices, std::size_t indexCount, const Mat4& toWorld,
                             const Material& material, int item) {
  // Everything is checked before anything is drawn, so a refused mesh leaves no half-written
  // geometry in the list.
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const Vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    if (uv != nullptr && (!std::isfinite(uv[i].x) || !std::isfinite(uv[i].y))) return false;
  }
  for (std::size_t i = 0; i < indexCount; ++i)
    if (indices[i] >= vertexCount) return false;

  m_scratch.resize(vertexCount);
  for (std::size_t i = 0; i < vertexCount; ++i) {
    DrawVertex& d = m_scratch[i];
    d.position = ToScreen(toWorld.TransformPoint(vertices[i]));
    d.uv = uv != nullptr ? uv[i] : Vec2{};
    d.color = colors != nullptr ? colors[i] : Color::White();
  }
  ShaderDrawInput in;
  in.material = &material;
  in.viewport = m_viewport;
  in.item = item;

  // Four corners whose position and uv are affine in two parameters, u along one and v along the other,
  // draw as a quad: wrap modes then apply exactly and unrotated ones use the fast form.
  DrawVertex ordered[4];
  // The four vertices may come in any order, so each choice of a corner o, a neighbour a along u
  // and a neighbour b along v is tried until one passes; in.quad then ends all three loops.
  if (vertexCount == 4 && indexCount == 6) {
    const DrawVertex* v = m_scratch.data();
    for (int o = 0; o < 4 && !in.quad; ++o) {
      for (int a = 0; a < 4 && !in.quad; ++a) {
        for (int b = 0; b < 4 && !in.quad; ++b) {
          if (a == o || b == o || a == b) continue;
          // The corner numbers add up to 6, so the fourth is what remains: o = 0, a = 1, b = 3
          // leaves d = 2.
          const int d = 6 - o - a - b;
          const float tol = 0.01f;
          // In a parallelogram the corner opposite o is a + b - o. Positions may miss it by 0.01
          // pixel, texture coordinates by 0.0001.
          const Vec2 pd = v[a].position + v[b].position - v[o].position;
          const Vec2 ud = v[a].uv + v[b].uv - v[o].uv;
          if (!Near(pd, v[d].position, tol) || !Near(ud, v[d].uv, 1e-4f)) continue;
          if (!Near(v[a].uv.y, v[o].uv.y) || !Near(v[b].uv.x, v[o].uv.x)) continue;
          // The uv must really change along both edges. A mesh passed without uv has them all
          // zero, stops here and keeps its own indices.
          if (Near(v[a].uv.x, v[o].uv.x) || Near(v[b].uv.y, v[o].uv.y)) continue;
          ordered[0] = v[o];
          ordered[1] = v[a];
          ordered[2] = v[d];
          ordered[3] = v[b];
          in.quad = true;
          in.axisAlignedQuad = Near(ordered[1].position.y, ordered[0].position.y) &&
                               Near(ordered[3].position.x, ordered[0].position.x);
        }
      }
    }
  }
  static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  if (in.quad) {
    in.vertices = ordered;
    in.vertexCount = 4;
    in.indices = QUAD;
    in.indexCount = 6;
  } else {
    in.vertices = m_scratch.data();
    in.vertexCount = vertexCount;
    in.indices = indices;
    in.indexCount = indexCount;
  }
  material.shader()->Draw(in, m_list);
  return true;
}

void RenderContext::DrawRect(Vec2 localMin, Vec2 localMax, const Rect& uvRect, Color color, const Mat4& toWorld,
                             const Material& material, int item, const std::shared_ptr<Texture>* mainTexture) {
  DrawVertex q[4];
  const Vec3 corners[4] = {{localMin.x, localMin.y, 0}, {localMax.x, localMin.y, 0}, {localMax.x, localMax.y, 0},
                           {localMin.x, localMax.y, 0}};
  const Vec2 uvs[4] = {{uvRect.x, uvRect.y}, {uvRect.x + uvRect.width, uvRect.y},
                       {uvRect.x + uvRect.width, uvRect.y + uvRect.height}, {uvRect.x, uvRect.y + uvRect.height}};
  for (int i = 0; i < 4; ++i) {
    q[i].position = ToScreen(toWorld.TransformPoint(corners[i]));
    q[i].uv = uvs[i];
    q[i].color = color;
  }
  static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  ShaderDrawInput in;
  in.vertices = q;
  in.vertexCount = 4;
  in.indices = QUAD;
  in.indexCount = 6;
  in.material = &material;
  in.viewport = m_viewport;
  in.item = item;
  in.mainTexture = mainTexture;
  in.quad = true;
  // A mirrored rectangle still passes, as only the direction of the edges counts; a quarter turn
  // fails, because the first edge then runs vertically.
  in.axisAlignedQuad = Near(q[1].position.y, q[0].position.y) && Near(q[3].position.x, q[0].position.x);
  material.shader()->Draw(in, m_list);
}

void RenderContext::DrawPlaceholder(const Bounds& worldBounds, std::string_view name, int item) {
  const Vec3 lo = worldBounds.Min(), hi = worldBounds.Max();
  Vec2 smin{}, smax{};
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks x and bit 1 picks y. A turned camera can swap the corners on screen, hence
    // the minimum and maximum over all four.
    const Vec2 s = ToScreen(Vec3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, lo.z});
    smin = i == 0 ? s : Min(smin, s);
    smax = i == 0 ? s : Max(smax, s);
  }
  const Color base = ColorOfName(name);
  const Rect all(0, 0, 1, 1);
  // Bounds without size, or smaller than a pixel, still show as one pixel.
  const float w = std::max(1.0f, smax.x - smin.x), h = std::max(1.0f, smax.y - smin.y);
  m_list.AddQuad(Rect(smin.x, smin.y, w, h), all, base.WithAlpha(0.5f), nullptr, BlendMode::Alpha, item);
  // A 1-pixel outline in the full colour.
  m_list.AddQuad(Rect(smin.x, smin.y, w, 1), all, base, nullptr, BlendMode::Alpha, item);
  m_list.AddQuad(Rect(smin.x, smin.y + h - 1, w, 1), all, base, nullptr, BlendMode::Alpha, item);
  m_list.AddQuad(Rect(smin.x, smin.y, 1, h), all, base, nullptr, BlendMode::Alpha, item);
  m_list.AddQuad(Rect(smin.x + w - 1, smin.y, 1, h), all, base, nullptr, BlendMode::Alpha, item);
  // The name, top left inside the box, white over a dark shadow so it reads on any colour.
  const Vec2 pen{smin.x + 2.0f, smin.y + h - 2.0f - float(BitmapFont::GLYPH_HEIGHT)};
  BitmapFont::Draw(m_list, pen + Vec2{1.0f, -1.0f}, name, Color(0, 0, 0, 0.8f), item);
  BitmapFont::Draw(m_list, pen, name, Color::White(), item);
}

void RenderContext::DrawFlat(const Vec3* corners, std::size_t count, Color color, int item) {
  if (count < 3) return;
  m_scratch.resize(count);
  for (std::size_t i = 0; i < count; ++i) m_scratch[i] = {ToScreen(corners[i]), color, {}};
  const std::uint32_t base = m_list.AddVertices(m_scratch.data(), count);
  std::uint32_t fan[3];
  // A fan around corner 0, which is why the outline must be convex: five corners give 0-1-2, 0-2-3
  // and 0-3-4. The indices are relative to base.
  for (std::size_t i = 1; i + 1 < count; ++i) {
    fan[0] = 0;
    fan[1] = std::uint32_t(i);
    fan[2] = std::uint32_t(i + 1);
    m_list.AddTriangles(fan, 3, base, nullptr, BlendMode::Alpha, item);
  }
}

}  // namespace engine

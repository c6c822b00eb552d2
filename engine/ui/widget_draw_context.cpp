/*
 * Turns a widget's world-space shapes into draw list entries for one camera. BeginItem opens the
 * item and keeps its index in m_item, which later shapes are filed under, so it has to run before
 * them. Quad emits a screen-aligned rectangle directly and hands any other shape to Polygon, which
 * builds a triangle fan. Both tint through DrawColor and drop shapes whose final alpha is zero.
 */
#include "engine/ui/widget_draw_context.h"

#include <algorithm>
#include <vector>

#include "engine/core/math/scalar.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/widget.h"

namespace engine::ui {

int WidgetDrawContext::BeginItem(const Widget& widget, std::string_view artName, bool placeholder) {
  DrawItemInfo info;
  info.camera = m_render.CameraIndex();
  info.sortingOrder = widget.depth();
  info.depth = m_render.Depth(widget.GetTransform().Position());
  info.placeholder = placeholder;
  m_item = m_render.List().BeginItem(widget.Object().Name(), artName, info);
  return m_item;
}

// Each alpha is clamped before the product: 1.5 under a panel alpha of 0.5 gives 0.5, not 0.75.
Color WidgetDrawContext::DrawColor(Color c) const {
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(Clamp01(c.a) * Clamp01(m_panelAlpha))};
}

void WidgetDrawContext::Quad(const std::array<Vec3, 4>& world, const Rect& uv, Color color, const Texture* texture) {
  const Color tint = DrawColor(color);
  if (tint.a <= 0.0f) return;
  Vec2 s[4];
  for (int i = 0; i < 4; ++i) s[i] = m_render.ToScreen(world[i]);
  // The comparison is exact, so even a slight tilt takes the polygon path below.
  const bool axisAligned = s[0].x == s[1].x && s[1].y == s[2].y && s[2].x == s[3].x && s[3].y == s[0].y;
  if (axisAligned) {
    float x0 = std::min(s[0].x, s[2].x), x1 = std::max(s[0].x, s[2].x);
    float y0 = std::min(s[0].y, s[2].y), y1 = std::max(s[0].y, s[2].y);
    if (x1 <= x0 || y1 <= y0) return;
    Rect area = uv;
    if (m_clipped) {
      // Cut the rectangle and its texture area by the same fractions.
      const float cx0 = std::max(x0, m_clip.x), cx1 = std::min(x1, m_clip.x + m_clip.width);
      const float cy0 = std::max(y0, m_clip.y), cy1 = std::min(y1, m_clip.y + m_clip.height);
      if (cx1 <= cx0 || cy1 <= cy0) return;
      const float w = x1 - x0, h = y1 - y0;
      // With x from 0 to 100 and a clip starting at 25, uv.x advances by a quarter of uv.width and
      // three quarters remain.
      area = Rect(uv.x + uv.width * (cx0 - x0) / w, uv.y + uv.height * (cy0 - y0) / h,
                  uv.width * (cx1 - cx0) / w, uv.height * (cy1 - cy0) / h);
      x0 = cx0; x1 = cx1; y0 = cy0; y1 = cy1;
    }
    List().AddQuad(Rect(x0, y0, x1 - x0, y1 - y0), area, tint, texture, BlendMode::Alpha, m_item);
    return;
  }
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height},
                       {uv.x + uv.width, uv.y}};
  Polygon(world.data(), uvs, 4, color, texture);
}

void WidgetDrawContext::Polygon(const Vec3* world, const Vec2* uv, std::size_t count, Color color,
                                const Texture* texture) {
  const Color tint = DrawColor(color);
  // The cap of 16 matches the fixed arrays below; a fan of 16 corners has 14 triangles.
  if (tint.a <= 0.0f || count < 3 || count > 16) return;
  DrawVertex v[16];
  for (std::size_t i = 0; i < count; ++i) {
    v[i].position = m_render.ToScreen(world[i]);
    v[i].color = tint;
    v[i].uv = uv != nullptr ? uv[i] : Vec2{};
  }
  const std::uint32_t base = List().AddVertices(v, count);
  std::uint32_t indices[3 * 14];
  std::size_t n = 0;
  // Four corners give 0,1,2 and 0,2,3; sharing corner 0 fills the outline correctly because it is
  // convex.
  for (std::uint32_t i = 1; i + 1 < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  List().AddTriangles(indices, n, base, texture, BlendMode::Alpha, m_item);
}

}  // namespace engine::ui

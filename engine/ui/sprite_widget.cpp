/*
 * Draws one frame of a sprite sheet over a widget's rectangle: stretched, cut into nine parts, or
 * partly shown by a fill amount. Draw asks sprite() for the frame, which loads the sheet and looks
 * the frame up on first need; the setters for atlas and name only mark those cached results stale.
 * Draw then opens an item in the context and emits quads or triangles, handing the sliced and
 * filled cases to their own methods.
 */
#include "engine/ui/sprite_widget.h"

#include <cmath>
#include <numbers>

#include "engine/core/log/log.h"
#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/widget_draw_context.h"

namespace engine::ui {

void SpriteWidget::Fields(FieldSink& f) {
  Widget::Fields(f);
  f.Add("atlas", m_atlas);
  f.Add("spriteName", m_spriteName);
  f.Add("type", m_type);
  f.Add("fillDirection", m_fillDirection);
  f.Add("fillAmount", m_fillAmount);
  f.Add("invert", m_invert);
  f.Add("flip", m_flip);
}

// Drops both sheet and frame, so the next sprite() call loads again. Setting the same name returns
// early and keeps the cached result, even a failed load.
void SpriteWidget::SetAtlas(std::string atlas) {
  if (atlas == m_atlas) return;
  m_atlas = std::move(atlas);
  m_sheet.reset();
  m_sheetTried = false;
  m_spriteFound = false;
}

void SpriteWidget::SetSpriteName(std::string name) {
  if (name == m_spriteName) return;
  m_spriteName = std::move(name);
  m_spriteFound = false;
}

void SpriteWidget::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    if (!m_warnedFill)
      Log::Warning("SpriteWidget: a fill amount that is not a number was ignored; keeping " +
                       std::to_string(m_fillAmount),
                   &Object());
    m_warnedFill = true;
    return;
  }
  m_fillAmount = Clamp01(amount);
}

SpriteRef SpriteWidget::sprite() const {
  if (!m_sheetTried) {
    // Set before loading, so a sheet that fails to load is not requested again until the atlas
    // name changes.
    m_sheetTried = true;
    if (!m_atlas.empty()) m_sheet = Resources::Load<SpriteSheet>("Sprites/" + m_atlas).Shared();
  }
  if (!m_spriteFound) {   // looked up once per name, not every frame
    m_sprite = m_sheet != nullptr ? m_sheet->Frame(m_spriteName) : nullptr;
    m_spriteFound = true;
  }
  return m_sprite;
}

void SpriteWidget::Draw(WidgetDrawContext& context) {
  const SpriteRef s = sprite();
  if (s == nullptr || s->texture() == nullptr) {
    if (m_warnedNames.emplace(m_spriteName).second)
      Log::Warning("SpriteWidget: no sprite '" + m_spriteName + "' in atlas '" + m_atlas + "'; drawing a placeholder",
                   &Object());
    context.BeginItem(*this, m_spriteName, true);
    const std::array<Vec3, 4> c = worldCorners();
    Bounds b;
    // After a rotation either corner may hold the smaller coordinate, so Min and Max sort them for
    // the box.
    b.SetMinMax(Min(c[0], c[2]), Max(c[0], c[2]));
    context.Render().DrawPlaceholder(b, m_spriteName.empty() ? "?" : m_spriteName, context.Item());
    return;
  }
  context.BeginItem(*this, m_spriteName);
  if (m_type == SpriteType::Sliced) {
    DrawSliced(context, *s);
    return;
  }
  if (m_type == SpriteType::Filled) {
    DrawFilled(context, *s);
    return;
  }
  Rect uv = s->uvRect();
  // Mirrors by starting at the right edge with a negative width: u 0.5 and width 0.25 become start
  // 0.75 and width -0.25. Only the simple type reads m_flip when drawing.
  if (m_flip) uv = Rect(uv.x + uv.width, uv.y, -uv.width, uv.height);
  context.Quad(worldCorners(), uv, color(), s->texture().get());
}

void SpriteWidget::DrawSliced(WidgetDrawContext& context, const Sprite& s) {
  // Nine quads: the border keeps its size in UI units (one pixel of the frame per unit), the middle
  // stretches.
  const Vec4 border = s.border();   // left, bottom, right, top in pixels
  const Rect uv = s.uvRect();
  const Rect px = s.rect();
  const std::array<Vec3, 4> c = localCorners();
  // Four cut positions bound three columns: from -50 to 50 with side borders of 10 they are -50,
  // -40, 40 and 50.
  const float xs[4] = {c[0].x, c[0].x + border.x, c[2].x - border.z, c[2].x};
  const float ys[4] = {c[0].y, c[0].y + border.y, c[2].y - border.w, c[2].y};
  // Borders are in pixels, so they are divided by the frame's pixel size before scaling the uv
  // rectangle: 8 of 32 pixels takes a quarter of uv.width.
  const float us[4] = {uv.x, uv.x + uv.width * border.x / px.width, uv.x + uv.width * (1.0f - border.z / px.width),
                       uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + uv.height * border.y / px.height,
                       uv.y + uv.height * (1.0f - border.w / px.height), uv.y + uv.height};
  const Transform& t = GetTransform();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells without area, such as a side with no border or a middle squeezed out when the
      // borders use up the widget.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const std::array<Vec3, 4> q = {t.TransformPoint({xs[i], ys[j], 0}), t.TransformPoint({xs[i], ys[j + 1], 0}),
                                     t.TransformPoint({xs[i + 1], ys[j + 1], 0}), t.TransformPoint({xs[i + 1], ys[j], 0})};
      context.Quad(q, Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), color(), s.texture().get());
    }
}

void SpriteWidget::DrawFilled(WidgetDrawContext& context, const Sprite& s) {
  if (m_fillAmount <= 0.0f) return;
  const Rect uv = s.uvRect();
  const std::array<Vec3, 4> c = localCorners();
  const Transform& t = GetTransform();
  const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
  const float f = m_fillAmount;
  if (m_fillDirection != FillDirection::Radial360) {
    const bool h = m_fillDirection == FillDirection::Horizontal;
    // invert fills from the far edge (right or top) instead of the near one.
    float a = 0.0f, b = f;
    // With f 0.25 the shown part runs from 0.75 to 1.
    if (m_invert) { a = 1.0f - f; b = 1.0f; }
    const float lx0 = h ? x0 + (x1 - x0) * a : x0, lx1 = h ? x0 + (x1 - x0) * b : x1;
    const float ly0 = h ? y0 : y0 + (y1 - y0) * a, ly1 = h ? y1 : y0 + (y1 - y0) * b;
    // The texture is cut by the same a and b as the rectangle, so the image is revealed rather
    // than squeezed.
    const Rect part = h ? Rect(uv.x + uv.width * a, uv.y, uv.width * (b - a), uv.height)
                        : Rect(uv.x, uv.y + uv.height * a, uv.width, uv.height * (b - a));
    const std::array<Vec3, 4> q = {t.TransformPoint({lx0, ly0, 0}), t.TransformPoint({lx0, ly1, 0}),
                                   t.TransformPoint({lx1, ly1, 0}), t.TransformPoint({lx1, ly0, 0})};
    context.Quad(q, part, color(), s.texture().get());
    return;
  }
  // Radial: a fan from the centre, clockwise from the top (counter-clockwise with invert), one
  // triangle per 1/8 of the turn so each stays within the rectangle's edge.
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  auto edgePoint = [&](float turn, Vec3& local, Vec2& texel) {
    const float angle = turn * 2.0f * std::numbers::pi_v<float>;
    float dx = std::sin(angle), dy = std::cos(angle);
    if (m_invert) dx = -dx;
    // Sine and cosine are never both zero, so neither is the divisor. At turn 1/8 both are about
    // 0.707 and scaling gives (1, 1), the top right corner.
    const float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));   // out to the square's edge
    dx *= k;
    dy *= k;
    local = {cx + dx * hx, cy + dy * hy, 0.0f};
    texel = {uv.x + uv.width * (0.5f + dx * 0.5f), uv.y + uv.height * (0.5f + dy * 0.5f)};
  };
  Vec3 world[3];
  Vec2 texel[3];
  // The centre is common to all the triangles, so it is set once and the loop rewrites only slots
  // 1 and 2.
  world[0] = t.TransformPoint({cx, cy, 0.0f});
  texel[0] = {uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f};
  for (int i = 0; i < 8; ++i) {
    const float from = float(i) / 8.0f;
    if (from >= f) break;
    // The last triangle stops at f: with 0.3 the triangles end at 0.125, 0.25 and 0.3, and the
    // next start, 0.375, ends the loop.
    const float to = std::min(f, float(i + 1) / 8.0f);
    Vec3 a, b;
    edgePoint(from, a, texel[1]);
    edgePoint(to, b, texel[2]);
    world[1] = t.TransformPoint(a);
    world[2] = t.TransformPoint(b);
    context.Polygon(world, texel, 3, color(), s.texture().get());
  }
}

}  // namespace engine::ui

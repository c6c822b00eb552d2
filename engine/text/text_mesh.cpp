/*
 * Lays out a multi-line label as textured rectangles in its object's plane and draws them. Setters
 * that affect the layout only mark it dirty; the work happens in Layout, which drawing, bounds and
 * line count all call first. Colour is applied while drawing, so changing it needs no new layout.
 */
#include "engine/text/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/render_context.h"

namespace engine {

void TextMesh::Fields(FieldSink& f) {
  Renderer::Fields(f);
  f.Add("m_text", m_text);
  f.Add("m_color", m_color);
  f.Add("m_font", m_font);
  f.Add("m_fontSize", m_fontSize);
  f.Add("m_characterSize", m_characterSize);
  f.Add("m_anchor", m_anchor);
  f.Add("m_alignment", m_alignment);
}

void TextMesh::Awake() { m_dirty = true; }   // fields were written by a file or a copy

void TextMesh::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  m_dirty = true;
}

void TextMesh::SetFont(AssetRef<FontAsset> font) {
  m_font = std::move(font);
  m_dirty = true;
}

void TextMesh::SetFontSize(int pixels) {
  m_fontSize = std::max(1, pixels);
  m_dirty = true;
}

void TextMesh::SetCharacterSize(float size) {
  m_characterSize = size;
  m_dirty = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
  m_anchor = anchor;
  m_dirty = true;
}

void TextMesh::SetAlignment(TextAlignment alignment) {
  m_alignment = alignment;
  m_dirty = true;
}

int TextMesh::lineCount() const {
  Layout();
  return int(m_lines.size());
}

// Const because it only refreshes the mutable cached lines and bounds. It first rasterises each
// line and finds the widest, since aligning any line needs that width.
void TextMesh::Layout() const {
  if (!m_dirty) return;
  m_dirty = false;
  m_lines.clear();
  FontService& fonts = FontService::Current();
  // Clamped again because a value written through Fields bypasses SetFontSize.
  const int size = std::max(1, m_fontSize);
  const float lineHeight = float(fonts.LineHeight(m_font.Get(), size));
  // With a character size of 0.5 and a line height of 50 pixels, a pixel is 0.01 units, so a
  // raster 200 pixels wide spans 2 units.
  const float unit = std::isfinite(m_characterSize) ? m_characterSize / lineHeight : 0.0f;   // world units per pixel

  std::size_t start = 0;
  float widest = 0.0f;
  while (true) {
    // A trailing break yields a last empty line: "a\n" gives two lines, and both count towards the
    // block's height.
    const std::size_t end = m_text.find('\n', start);
    const std::string_view line = std::string_view(m_text).substr(start, end == std::string::npos ? std::string::npos : end - start);
    Line l;
    l.raster = fonts.Rasterise(m_font.Get(), size, line);
    widest = std::max(widest, float(l.raster.width) * unit);
    m_lines.push_back(std::move(l));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The loop adds one line even for empty text; dropping it makes the block's height 0.
  if (m_text.empty()) m_lines.clear();

  const float blockHeight = float(m_lines.size()) * m_characterSize;
  // Relies on the enum's order: MiddleRight is 5, giving column 2 and row 1, so the block ends at
  // x 0 and is centred on y 0.
  const int column = int(m_anchor) % 3, row = int(m_anchor) / 3;   // left/centre/right, upper/middle/lower
  const float left = column == 0 ? 0.0f : column == 1 ? -widest * 0.5f : -widest;
  const float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;
  for (std::size_t k = 0; k < m_lines.size(); ++k) {
    Line& l = m_lines[k];
    const float w = float(l.raster.width) * unit;
    const float x = m_alignment == TextAlignment::Left ? left
                    : m_alignment == TextAlignment::Center ? left + (widest - w) * 0.5f
                                                           : left + widest - w;
    l.x0 = x;
    l.x1 = x + w;
    l.y1 = top - float(k) * m_characterSize;
    l.y0 = l.y1 - float(l.raster.height) * unit;
  }
  m_bounds = Bounds::FromMinMax({left, top - blockHeight, 0.0f}, {left + widest, top, 0.0f});
}

bool TextMesh::LocalBounds(Bounds& out) const {
  Layout();
  out = m_bounds;
  return true;
}

void TextMesh::Render(RenderContext& context) {
  Layout();
  if (m_lines.empty()) return;
  static const MaterialRef fallback = Material::Create(nullptr, "Text-Default");
  const MaterialRef& material = sharedMaterial();
  const Material& m = material != nullptr ? *material : *fallback;
  const Mat4& toWorld = Object().GetTransform().LocalToWorldMatrix();
  const int item = context.BeginItem(*this, m_text);
  for (const Line& l : m_lines) {
    // Empty lines have no texture; they keep their place in the block but draw nothing.
    if (l.raster.texture == nullptr) continue;
    context.DrawRect({l.x0, l.y0}, {l.x1, l.y1}, Rect(0, 0, 1, 1), m_color, toWorld, m, item, &l.raster.texture);
  }
}

}  // namespace engine

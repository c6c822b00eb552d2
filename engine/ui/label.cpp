/*
 * Breaks text into lines, measures them and draws one textured quad per line. The work is lazy:
 * setters that affect the layout mark it stale, and Draw, Lines, PrintedFontSize and localSize
 * call Layout before they read the cached results. Layout calls Wrap, which relies on Measure for
 * every fitting decision. Results are kept in UI units; pixel sizes serve only to query the font
 * service.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_service.h"
#include "engine/ui/widget_draw_context.h"

namespace engine::ui {

void Label::Fields(FieldSink& f) {
  Widget::Fields(f);
  f.Add("text", m_text);
  f.Add("font", m_font);
  f.Add("fontSize", m_fontSize);
  f.Add("alignment", m_alignment);
  f.Add("overflow", m_overflow);
  f.Add("spacingY", m_spacingY);
  f.Add("maxLineCount", m_maxLineCount);
}

void Label::Awake() { Invalidate(); }

void Label::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  Invalidate();
}

void Label::SetFont(std::string font) {
  if (font == m_font) return;
  m_font = std::move(font);
  // The asset and the tried flag are reset together; otherwise Font would go on returning the font
  // of the previous path.
  m_fontAsset.reset();
  m_fontTried = false;
  Invalidate();
}

void Label::SetFontSize(int size) {
  m_fontSize = std::max(size, 1);
  Invalidate();
}

void Label::SetOverflow(LabelOverflow o) {
  m_overflow = o;
  Invalidate();
}

void Label::SetSpacingY(int spacing) {
  m_spacingY = spacing;
  Invalidate();
}

void Label::SetMaxLineCount(int count) {
  m_maxLineCount = std::max(count, 0);
  Invalidate();
}

const FontAsset* Label::Font() const {
  if (!m_fontTried) {
    // Set before the load, so a font that fails to load is not requested again until SetFont gets
    // a different path.
    m_fontTried = true;
    // A missing font file is reported by the resource loader; the default font stands in.
    if (!m_font.empty()) m_fontAsset = Resources::Load<FontAsset>(m_font).Shared();
  }
  return m_fontAsset.get();
}

float Label::Measure(std::string_view line, float size) const {
  FontService& fonts = FontService::Current();
  const int pixels = std::max(1, int(std::lround(size)));
  // Scales pixels so that a line is `size` units high: at size 20 with a line height of 25 pixels,
  // a pixel is 0.8 units and a 100-pixel line measures 80.
  const float unit = size / float(fonts.LineHeight(Font(), pixels));   // UI units per font pixel
  return float(fonts.Measure(Font(), pixels, line)) * unit;
}

void Label::Wrap(float size) const {
  m_lines.clear();
  const bool wraps = m_overflow != LabelOverflow::ResizeFreely;
  const float limit = float(width());
  std::size_t start = 0;
  // The end position itself is included, so text ending in a newline gets a final empty line.
  while (start <= m_text.size()) {
    std::size_t end = m_text.find('\n', start);
    if (end == std::string::npos) end = m_text.size();
    std::string_view rest(m_text.data() + start, end - start);
    // Greedy: as many words as fit, a word longer than the line broken where it must be.
    while (wraps && !rest.empty() && Measure(rest, size) > limit) {
      std::size_t cut = 0;
      for (std::size_t space = rest.find(' '); space != std::string_view::npos; space = rest.find(' ', space + 1)) {
        if (Measure(rest.substr(0, space), size) > limit) break;
        cut = space;
      }
      // No leading word fits, so the cut falls inside the word. At least one char is taken even
      // when it is too wide, which keeps the loop moving towards its end.
      if (cut == 0) {
        cut = 1;
        while (cut < rest.size() && Measure(rest.substr(0, cut + 1), size) <= limit) ++cut;
      }
      m_lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    m_lines.emplace_back(rest);
    start = end + 1;
  }
  if (m_maxLineCount > 0 && m_lines.size() > std::size_t(m_maxLineCount)) m_lines.resize(std::size_t(m_maxLineCount));
}

void Label::Layout() const {
  // A new width or height does not raise m_dirty here, so both are compared with those of the last
  // layout.
  if (!m_dirty && m_laidOutWidth == width() && m_laidOutHeight == height()) return;
  m_dirty = false;
  m_laidOutWidth = width();
  m_laidOutHeight = height();
  float size = float(std::max(m_fontSize, 1));
  auto heightOf = [&](float s, std::size_t lines) {
    // Spacing counts only between lines: 3 lines at size 20 with spacing 4 take 60 + 8 = 68.
    return lines == 0 ? 0.0f : float(lines) * s + float(lines - 1) * float(m_spacingY);
  };
  if (m_text.empty()) {
    m_lines.clear();
  } else {
    Wrap(size);
    if (m_overflow == LabelOverflow::Shrink) {
      // Each smaller size is wrapped afresh, since smaller text may need fewer lines. With height
      // 50 and no spacing, 3 lines at 20 take 60; if the text fits 2 lines at 19, it takes 38 and
      // shrinking stops.
      while (size > 1.0f && heightOf(size, m_lines.size()) > float(height())) {
        size -= 1.0f;
        Wrap(size);
      }
    } else if (m_overflow == LabelOverflow::Clamp) {
      while (m_lines.size() > 1 && heightOf(size, m_lines.size()) > float(height())) m_lines.pop_back();
    }
  }
  float widest = 0.0f;
  for (const std::string& line : m_lines) widest = std::max(widest, Measure(line, size));
  m_printedSize = size;
  m_printed = {widest, heightOf(size, m_lines.size())};
}

const std::vector<std::string>& Label::Lines() const {
  Layout();
  return m_lines;
}

float Label::PrintedFontSize() const {
  Layout();
  return m_printedSize;
}

Vec2 Label::localSize() const {
  Layout();
  switch (m_overflow) {
    case LabelOverflow::ResizeFreely: return m_printed;
    case LabelOverflow::ResizeHeight: return {float(width()), m_printed.y};
    default: return {float(width()), float(height())};
  }
}

void Label::Draw(WidgetDrawContext& context) {
  if (!IsEnabled() || m_text.empty()) return;
  Layout();
  context.BeginItem(*this, m_text);
  if (context.DrawColor(color()).a <= 0.0f) return;
  FontService& fonts = FontService::Current();
  const Transform& t = GetTransform();
  // Each line is rasterised at the pixel size it shows at on this camera, then placed in UI units.
  const float pixelsPerUnit = context.Render().PixelsPerUnit().y * std::fabs(t.LossyScale().y);
  // Text of 20 units at 1.5 pixels per unit is rasterised at 30 pixels; `unit` then scales the
  // raster back to UI units.
  const int pixelSize = std::max(1, int(std::lround(m_printedSize * pixelsPerUnit)));
  const float unit = m_printedSize / float(fonts.LineHeight(Font(), pixelSize));   // UI units per raster pixel
  const std::array<Vec3, 4> c = localCorners();
  const float left = c[0].x, right = c[2].x, top = c[1].y;
  float y = top;
  for (const std::string& line : m_lines) {
    const TextRaster raster = fonts.Rasterise(Font(), pixelSize, line);
    if (raster.texture != nullptr) {
      const float w = float(raster.width) * unit;
      const float h = float(raster.height) * unit;
      float x = left;
      if (m_alignment == LabelAlignment::Center) x = (left + right - w) * 0.5f;
      else if (m_alignment == LabelAlignment::Right) x = right - w;
      const std::array<Vec3, 4> quad = {t.TransformPoint({x, y - h, 0}), t.TransformPoint({x, y, 0}),
                                        t.TransformPoint({x + w, y, 0}), t.TransformPoint({x + w, y - h, 0})};
      // The quad takes a bare pointer and `raster` ends with this pass of the loop, so the draw
      // list is given the texture first.
      context.List().Retain(raster.texture);
      context.Quad(quad, Rect(0, 0, 1, 1), color(), raster.texture.get());
    }
    // Outside the texture test, so a line without a raster still takes up its height.
    y -= m_printedSize + float(m_spacingY);
  }
}

}  // namespace engine::ui

#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/bitmap_font.h"
#include "engine/ui/widget_draw_context.h"

namespace engine::ui {

namespace {

constexpr float GLYPH = float(BitmapFont::ADVANCE) / float(BitmapFont::LINE_HEIGHT);   // width per font unit

/// Splits `text` at newlines and wraps each paragraph at `maxChars` (0: no wrap), breaking at spaces
/// where it can.
void Wrap(const std::string& text, std::size_t maxChars, std::vector<std::string>& out) {
  out.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view para(text.data() + start, end - start);
    while (maxChars > 0 && para.size() > maxChars) {
      std::size_t cut = para.rfind(' ', maxChars);
      if (cut == std::string_view::npos || cut == 0) cut = maxChars;
      out.emplace_back(para.substr(0, cut));
      para.remove_prefix(cut);
      while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
    }
    out.emplace_back(para);
    start = end + 1;
  }
}

}  // namespace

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

void Label::Layout() const {
  if (!m_dirty && m_laidOutWidth == width() && m_laidOutHeight == height()) return;
  m_dirty = false;
  m_laidOutWidth = width();
  m_laidOutHeight = height();
  float size = float(std::max(m_fontSize, 1));
  const bool wraps = m_overflow != LabelOverflow::ResizeFreely;
  auto layoutAt = [&](float s) {
    const std::size_t maxChars = wraps ? std::size_t(std::max(1.0f, std::floor(float(width()) / (s * GLYPH)))) : 0;
    Wrap(m_text, maxChars, m_lines);
    if (m_maxLineCount > 0 && m_lines.size() > std::size_t(m_maxLineCount)) m_lines.resize(std::size_t(m_maxLineCount));
  };
  auto heightOf = [&](float s, std::size_t lines) {
    return lines == 0 ? 0.0f : float(lines) * s + float(lines - 1) * float(m_spacingY);
  };
  layoutAt(size);
  if (m_overflow == LabelOverflow::Shrink) {
    while (size > 1.0f && heightOf(size, m_lines.size()) > float(height())) {
      size -= 1.0f;
      layoutAt(size);
    }
  } else if (m_overflow == LabelOverflow::Clamp) {
    while (m_lines.size() > 1 && heightOf(size, m_lines.size()) > float(height())) m_lines.pop_back();
  }
  std::size_t longest = 0;
  for (const std::string& line : m_lines) longest = std::max(longest, line.size());
  m_printedSize = size;
  m_printed = {float(longest) * size * GLYPH, heightOf(size, m_lines.size())};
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
  const Color tint = context.DrawColor(color());
  if (tint.a <= 0.0f) return;
  RenderContext& render = context.Render();
  const std::array<Vec3, 4> corners = worldCorners();
  const Vec2 topLeft = render.ToScreen(corners[1]);
  const Vec2 topRight = render.ToScreen(corners[2]);
  const Transform& t = GetTransform();
  const float pixelsPerFontUnit = render.PixelsPerUnit().y * std::fabs(t.LossyScale().y);
  const float linePixels = m_printedSize * pixelsPerFontUnit;
  const int scale = std::max(1, int(std::lround(linePixels / float(BitmapFont::LINE_HEIGHT))));
  const float step = (m_printedSize + float(m_spacingY)) * pixelsPerFontUnit;
  float y = topLeft.y - linePixels;
  for (const std::string& line : m_lines) {
    const float w = float(BitmapFont::Width(line, scale));
    float x = topLeft.x;
    if (m_alignment == LabelAlignment::Center) x = (topLeft.x + topRight.x - w) * 0.5f;
    else if (m_alignment == LabelAlignment::Right) x = topRight.x - w;
    BitmapFont::Draw(context.List(), {std::round(x), std::round(y)}, line, tint, context.Item(), scale);
    y -= step;
  }
}

}  // namespace engine::ui

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class FontAsset;
}

namespace engine::ui {

/// A text widget. `width` is the wrap width; `overflow` decides what happens to text that does not
/// fit: shrink the font, clamp (cut lines beyond the height), resize freely (no wrap, the rectangle
/// follows the text) or resize the height. `localSize` is the printed size.
///
/// The component's enabled flag is separate from its object's active flag: a disabled label draws
/// nothing. Text comes from the font service of engine/text: laid out in UI units (a line is
/// `fontSize` units high), and each line rasterised for the screen at the size it shows there, so it
/// stays crisp whatever the UI camera's scale.
class Label final : public Widget {
public:
  void Fields(FieldSink& f);
  void Awake() override;

  const std::string& text() const { return m_text; }
  void SetText(std::string text);
  /// Font resource path; empty is the default font.
  const std::string& font() const { return m_font; }
  void SetFont(std::string font);
  int fontSize() const { return m_fontSize; }
  void SetFontSize(int size);
  LabelAlignment alignment() const { return m_alignment; }
  void SetAlignment(LabelAlignment a) { m_alignment = a; }
  LabelOverflow overflow() const { return m_overflow; }
  void SetOverflow(LabelOverflow o);
  int spacingY() const { return m_spacingY; }
  void SetSpacingY(int spacing);
  int maxLineCount() const { return m_maxLineCount; }
  void SetMaxLineCount(int count);

  Vec2 localSize() const override;
  /// The printed lines, after wrapping and clamping.
  const std::vector<std::string>& Lines() const;
  /// The font size the text prints at (smaller than fontSize when shrunk to fit).
  float PrintedFontSize() const;

  void Draw(WidgetDrawContext& context) override;

private:
  void Layout() const;
  void Invalidate() { m_dirty = true; }
  const FontAsset* Font() const;
  /// Width in UI units of `line` printed at `size` units.
  float Measure(std::string_view line, float size) const;
  void Wrap(float size) const;

  std::string m_text;
  std::string m_font;
  int m_fontSize = 20;             // UI units per line
  LabelAlignment m_alignment = LabelAlignment::Left;
  LabelOverflow m_overflow = LabelOverflow::ResizeFreely;
  int m_spacingY = 0;              // UI units between lines
  int m_maxLineCount = 0;          // 0: no limit

  mutable std::shared_ptr<FontAsset> m_fontAsset;   // loaded on first use; null: the default font
  mutable bool m_fontTried = false;
  mutable bool m_dirty = true;
  mutable std::vector<std::string> m_lines;
  mutable float m_printedSize = 20.0f;
  mutable Vec2 m_printed{};
  mutable int m_laidOutWidth = -1, m_laidOutHeight = -1;
};

}  // namespace engine::ui

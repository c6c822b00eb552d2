#pragma once

#include <string>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/render/renderer.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_service.h"

namespace engine {

class FieldSink;

/// Where a text mesh's block of lines sits against its object's position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// How lines shorter than the block's widest line line up.
enum class TextAlignment { Left, Center, Right };

/// A label in the world: UTF-8 text ("\n" breaks lines) drawn in its object's plane, one line
/// `characterSize` world units high, rasterised at `fontSize` pixels by the FontService and tinted by
/// `color` (alpha included). Culled and sorted like every renderer. Without a font of its own it uses
/// the default font; a line is rasterised again only when the text, font or size changes.
class TextMesh final : public Renderer {
public:
  void Fields(FieldSink& f);
  void Awake() override;

  const std::string& text() const { return m_text; }
  void SetText(std::string text);
  Color color() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  const AssetRef<FontAsset>& font() const { return m_font; }
  void SetFont(AssetRef<FontAsset> font);
  /// Raster size in pixels (default 48).
  int fontSize() const { return m_fontSize; }
  void SetFontSize(int pixels);
  /// World height of one line (default 0.5).
  float characterSize() const { return m_characterSize; }
  void SetCharacterSize(float size);
  TextAnchor anchor() const { return m_anchor; }
  void SetAnchor(TextAnchor anchor);
  TextAlignment alignment() const { return m_alignment; }
  void SetAlignment(TextAlignment alignment);

  /// The block of lines in the object's own space (z 0); an empty text gives an empty box at the anchor.
  bool LocalBounds(Bounds& out) const override;
  void Render(RenderContext& context) override;

  /// Number of lines laid out (tests and tools).
  int lineCount() const;

private:
  struct Line {
    TextRaster raster;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;   // local rectangle of the raster
  };
  void Layout() const;

  std::string m_text;
  Color m_color = Color::White();
  AssetRef<FontAsset> m_font;
  int m_fontSize = 48;
  float m_characterSize = 0.5f;
  TextAnchor m_anchor = TextAnchor::MiddleCenter;
  TextAlignment m_alignment = TextAlignment::Left;

  mutable bool m_dirty = true;
  mutable std::vector<Line> m_lines;
  mutable Bounds m_bounds;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"

namespace engine {

class DrawList;

/// The built-in 5 x 7 pixel font (printable ASCII; anything else shows as '?'), for placeholder labels
/// and for text when no font file exists. Each glyph cell is 6 x 8 pixels with spacing.
class BitmapFont {
public:
  static constexpr int GLYPH_WIDTH = 5;
  static constexpr int GLYPH_HEIGHT = 7;
  static constexpr int ADVANCE = 6;        // pixels from one glyph to the next
  static constexpr int LINE_HEIGHT = 8;

  /// Row bits of a glyph, top row first; bit 4 is the leftmost pixel.
  static const std::uint8_t* Glyph(char c);
  /// Pixel width of one line of text at `scale`.
  static int Width(std::string_view text, int scale = 1) { return int(text.size()) * ADVANCE * scale; }
  /// Writes the text as untextured quads with its lower-left corner at `screen` (pixels, y up).
  static void Draw(DrawList& list, Vec2 screen, std::string_view text, Color color, int item, int scale = 1);
};

}  // namespace engine

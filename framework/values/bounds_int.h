#pragma once

#include <cstdint>
#include <string>

#include "framework/values/vector2_int.h"

namespace game {

/// An integer rectangle from its bottom-left corner: the left and bottom edges belong to it, the right
/// and top edges do not, so rectangles laid side by side never share a cell.
struct BoundsInt {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  constexpr BoundsInt() = default;
  constexpr BoundsInt(std::int32_t x_, std::int32_t y_, std::int32_t width_, std::int32_t height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr BoundsInt(Vector2Int bottomLeft, Vector2Int size) : BoundsInt(bottomLeft.x, bottomLeft.y, size.x, size.y) {}

  static constexpr BoundsInt zero() { return {}; }
  constexpr Vector2Int bottomLeft() const { return {x, y}; }
  constexpr Vector2Int size() const { return {width, height}; }

  constexpr bool Contains(Vector2Int p) const {
    return x <= p.x && p.x < x + width && y <= p.y && p.y < y + height;
  }

  /// "BoundInt (x, y): (1, 2), (width, height): (3, 4)" — the wording older logs were written with.
  std::string ToString() const;
};

}  // namespace game

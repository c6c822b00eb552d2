#pragma once

#include "engine/core/math/vec2.h"

namespace engine {

/// A 2D rectangle from its lower-left corner (x, y) and size: screen areas, room areas, UI clipping.
/// Contains counts the lower and left edges as inside and the upper and right edges as outside, so
/// rectangles that share an edge never both claim a point on it.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return width < 0.0f ? x + width : x; }
  constexpr float YMin() const { return height < 0.0f ? y + height : y; }
  constexpr float XMax() const { return width < 0.0f ? x : x + width; }
  constexpr float YMax() const { return height < 0.0f ? y : y + height; }
  constexpr Vec2 Min() const { return {XMin(), YMin()}; }
  constexpr Vec2 Max() const { return {XMax(), YMax()}; }
  constexpr Vec2 Position() const { return {x, y}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  /// True for points on the lower and left edges and inside; false on the upper and right edges.
  constexpr bool Contains(Vec2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
  /// True when the rectangles share some area; rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// A 2D vector in double precision. The collision code runs on doubles built from the
/// game's float positions, so that distances, skins and touching tests stay exact to far
/// better than the hundredths the controllers measure in, and rounds only its results.
struct DVec2 {
  double x = 0.0;
  double y = 0.0;

  constexpr DVec2() = default;
  constexpr DVec2(double x_, double y_) : x(x_), y(y_) {}

  constexpr DVec2 operator-() const { return {-x, -y}; }
  constexpr DVec2& operator+=(DVec2 o) { x += o.x; y += o.y; return *this; }
  constexpr DVec2& operator-=(DVec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const DVec2&) const = default;

  constexpr double SqrLength() const { return x * x + y * y; }
  double Length() const { return std::sqrt(SqrLength()); }
};

constexpr DVec2 operator+(DVec2 a, DVec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr DVec2 operator-(DVec2 a, DVec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr DVec2 operator*(DVec2 a, double s) { return {a.x * s, a.y * s}; }
constexpr DVec2 operator*(double s, DVec2 a) { return {a.x * s, a.y * s}; }
constexpr double Dot(DVec2 a, DVec2 b) { return a.x * b.x + a.y * b.y; }
/// z of the 3D cross product: positive when b is counter-clockwise from a.
constexpr double Cross(DVec2 a, DVec2 b) { return a.x * b.y - a.y * b.x; }
/// a turned a quarter turn clockwise: the outward normal direction of a counter-clockwise edge.
constexpr DVec2 RightPerp(DVec2 a) { return {a.y, -a.x}; }

/// An axis-aligned box in double precision, min <= max once something was included.
struct DAabb {
  DVec2 min{1e300, 1e300};
  DVec2 max{-1e300, -1e300};

  constexpr bool IsEmpty() const { return min.x > max.x || min.y > max.y; }
  void Include(DVec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  void Include(const DAabb& b) {
    if (b.IsEmpty()) return;
    Include(b.min);
    Include(b.max);
  }
  void Grow(double r) {
    min -= DVec2{r, r};
    max += DVec2{r, r};
  }
  /// True when the boxes meet or lie at most margin apart on both axes.
  constexpr bool Overlaps(const DAabb& o, double margin = 0.0) const {
    return min.x <= o.max.x + margin && o.min.x <= max.x + margin && min.y <= o.max.y + margin &&
           o.min.y <= max.y + margin;
  }
  constexpr bool Contains(DVec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine

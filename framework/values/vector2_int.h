#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/math/vec2.h"

namespace game {

/// A point or size on an integer grid (tile coordinates, cell sizes). Built from floats it rounds each
/// coordinate to the nearest integer with halves going to the even one, so 2.5 gives 2 and 3.5 gives 4.
struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
  Vector2Int(float fx, float fy);
  explicit Vector2Int(engine::Vec2 v) : Vector2Int(v.x, v.y) {}

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }

  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2Int operator*(std::int32_t f) const { return {x * f, y * f}; }
  constexpr bool operator==(const Vector2Int&) const = default;

  /// True only for another Vector2Int with the same coordinates.
  template <class T>
  bool Equals(const T& other) const {
    if constexpr (std::is_same_v<T, Vector2Int>) {
      return *this == other;
    } else {
      return false;
    }
  }

  /// x XOR y, the hash stored sets of grid points were built with.
  std::int32_t GetHashCode() const { return x ^ y; }

  engine::Vec2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  operator engine::Vec2() const { return ToVector2(); }

  /// "(x, y)".
  std::string ToString() const;

  /// Reads "x, y", "(x, y)" or "3,4": splits at ",", trims spaces, parentheses and commas from both
  /// ends of the first two pieces. Fewer than two pieces, or a piece that is not a decimal integer,
  /// throws std::invalid_argument naming the text.
  static Vector2Int Parse(std::string_view text);
};

/// Hashes and compares grid points for unordered containers: x × 13 + y × 29, wrapping in 32 bits.
struct Vector2IntEqualityComparer {
  bool Equals(Vector2Int a, Vector2Int b) const { return a == b; }
  std::int32_t GetHashCode(Vector2Int v) const;
  bool operator()(Vector2Int a, Vector2Int b) const { return Equals(a, b); }
  std::size_t operator()(Vector2Int v) const { return static_cast<std::uint32_t>(GetHashCode(v)); }
};

/// Plain integer keys: the value is its own hash.
struct IntEqualityComparer {
  bool Equals(std::int32_t a, std::int32_t b) const { return a == b; }
  std::int32_t GetHashCode(std::int32_t i) const { return i; }
  bool operator()(std::int32_t a, std::int32_t b) const { return a == b; }
  std::size_t operator()(std::int32_t i) const { return static_cast<std::uint32_t>(i); }
};

}  // namespace game

/*
 * Turns vectors and numbers into text for log lines, reports non-finite vectors, and snaps
 * positions to a grid. The text functions all end in FormatN9, so log times and coordinates share
 * one form. The three snapping functions share one per-axis routine that differs only in how the
 * cell number is rounded.
 */
#include "core/base/kinematics/vector_helper.h"

#include <charconv>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"

namespace game {

std::string VectorHelper::FormatN9(double value) {
  // 64 characters hold every finite float at this precision: a sign, up to 39 integer digits, the
  // point and nine decimals.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 9);
  std::string raw(buffer, result.ptr);
  // A tiny negative such as -0.0000000001 rounds to zero but keeps its sign in the raw text.
  if (raw.find_first_not_of("-0.") == std::string::npos && raw[0] == '-') raw.erase(0, 1);  // no "-0.000000000"
  const bool negative = !raw.empty() && raw[0] == '-';
  const std::size_t digitsStart = negative ? 1 : 0;
  const std::size_t point = raw.find('.');
  // "nan" and "inf" have no point, so the whole text counts as the integer part; three letters get
  // no comma.
  const std::size_t intEnd = point == std::string::npos ? raw.size() : point;
  std::string out;
  out.reserve(raw.size() + raw.size() / 3);
  if (negative) out.push_back('-');
  const std::size_t intDigits = intEnd - digitsStart;
  for (std::size_t i = 0; i < intDigits; ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 has seven digits, so
    // commas precede i = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (intDigits - i) % 3 == 0) out.push_back(',');
    out.push_back(raw[digitsStart + i]);
  }
  out.append(raw, intEnd, std::string::npos);
  return out;
}

std::string VectorHelper::GetString(engine::Vec2 v) {
  return "(" + FormatN9(v.x) + ", " + FormatN9(v.y) + ")";
}

std::string VectorHelper::GetString(engine::Vec3 v) {
  return "(" + FormatN9(v.x) + ", " + FormatN9(v.y) + ", " + FormatN9(v.z) + ")";
}

void VectorHelper::ValidateVector3(engine::Vec3 v) {
  static constexpr const char* NAMES[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    if (std::isfinite(v[i])) continue;
    engine::Log::Error("[" + FormatN9(engine::Time::time()) + "] Received a Vector3 with an invalid " + NAMES[i] +
                       " component! " + GetString(v));
  }
}

namespace {

template <class Round>
engine::Vec3 Snap(engine::Vec3 position, engine::Vec3 grid, engine::Vec3 offset, Round round) {
  engine::Vec3 out = position;
  for (int i = 0; i < 3; ++i) {
    if (grid[i] == 0.0f) continue;
    // With position 7.8, offset 0.5 and grid 2 the cell number is 3.65: rounding to nearest gives
    // 4 and 8.5, floor gives 3 and 6.5.
    out[i] = offset[i] + grid[i] * round((position[i] - offset[i]) / grid[i]);
  }
  return out;
}

}  // namespace

engine::Vec3 VectorHelper::SnapTo(engine::Vec3 position, engine::Vec3 gridSize, engine::Vec3 offset) {
  // nearbyint under the default rounding mode rounds halves to the even neighbour.
  return Snap(position, gridSize, offset, [](float v) { return std::nearbyint(v); });
}

engine::Vec3 VectorHelper::SnapToUseLower(engine::Vec3 position, engine::Vec3 gridSize, engine::Vec3 offset) {
  return Snap(position, gridSize, offset, [](float v) { return std::floor(v); });
}

void VectorHelper::SnapTo(engine::Transform& transform, engine::Vec3 gridSize, engine::Vec3 offset) {
  const engine::Vec3 current = transform.Position();
  const engine::Vec3 snapped = SnapTo(current, gridSize, offset);
  // The threshold equals a move of 0.00001 units, so snapping an already snapped transform again
  // writes nothing.
  if ((snapped - current).SqrLength() >= 1e-10f) transform.SetPosition(snapped);
}

}  // namespace game

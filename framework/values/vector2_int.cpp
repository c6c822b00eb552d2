/*
 * Rounds, prints, parses and hashes grid points. Parse cuts the text at its commas and hands the
 * first two pieces to ParsePiece, which trims each and requires that one integer is all that
 * remains. What ToString writes, Parse reads back to the same point.
 */
#include "framework/values/vector2_int.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace game {

namespace {

std::int32_t RoundHalfEven(float v) {
  // The default floating-point rounding mode rounds halves to the even integer.
  return static_cast<std::int32_t>(std::lrint(v));
}

std::string_view TrimPiece(std::string_view piece) {
  constexpr std::string_view trimmed = " (),";
  const auto first = piece.find_first_not_of(trimmed);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = piece.find_last_not_of(trimmed);
  return piece.substr(first, last - first + 1);
}

std::int32_t ParsePiece(std::string_view piece, std::string_view text) {
  const std::string_view digits = TrimPiece(piece);
  std::int32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // from_chars reports an out-of-range number through ec, but it stops quietly at the first
  // character it cannot use. Comparing ptr with end therefore rejects "3.5", where it stops at the
  // dot with value 3.
  if (digits.empty() || ec != std::errc() || ptr != end) {
    throw std::invalid_argument("Vector2Int.Parse: '" + std::string(text) + "' is not two integers");
  }
  return value;
}

}  // namespace

Vector2Int::Vector2Int(float fx, float fy) : x(RoundHalfEven(fx)), y(RoundHalfEven(fy)) {}

std::string Vector2Int::ToString() const {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

Vector2Int Vector2Int::Parse(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) {
    throw std::invalid_argument("Vector2Int.Parse: '" + std::string(text) + "' has no ','");
  }
  const std::string_view rest = text.substr(comma + 1);
  // Anything after a second comma is dropped, so "3,4,5" gives (3, 4). With no second comma, find
  // returns npos and substr keeps the whole rest.
  const std::string_view second = rest.substr(0, rest.find(','));
  return {ParsePiece(text.substr(0, comma), text), ParsePiece(second, text)};
}

std::int32_t Vector2IntEqualityComparer::GetHashCode(Vector2Int v) const {
  // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined. For example,
  // (2, 3) gives 26 + 87 = 113.
  const std::uint32_t hash = static_cast<std::uint32_t>(v.x) * 13u + static_cast<std::uint32_t>(v.y) * 29u;
  return static_cast<std::int32_t>(hash);
}

}  // namespace game

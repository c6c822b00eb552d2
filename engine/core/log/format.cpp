#include "engine/core/log/format.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// The shortest digits that read back as the same value, laid out the way the game's text has always shown
// numbers: plain decimals unless the first digit sits more than `precision` places (or the digit count, if
// larger) left of the point, or beyond the fourth place right of it; exponents as "E+07", "E-05".
template <typename T>
std::string FormatShortest(T value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const std::to_chars_result sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string text(buffer, sci.ptr);
  const std::size_t e = text.find('e');
  int digits = 0;
  for (std::size_t i = 0; i < e; ++i) digits += text[i] >= '0' && text[i] <= '9';
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int pointPosition = exponent + 1;  // digits left of the decimal point
  if (pointPosition > std::max(digits, precision) || pointPosition < -3) {
    text[e] = 'E';
    return text;
  }
  const std::to_chars_result fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, fixed.ptr);
}

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  text = Trim(text);
  if (text.empty()) return false;
  T value{};
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

std::string FormatFloat(float value) { return FormatShortest(value, 7); }
std::string FormatDouble(double value) { return FormatShortest(value, 15); }

bool ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseWhole(text, out); }
bool ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }
bool ParseInt64(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }

}  // namespace engine

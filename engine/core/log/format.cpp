#include "engine/core/log/format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

template <typename T>
std::string FormatShortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const T magnitude = std::fabs(value);
  const bool plain = magnitude == T(0) || (magnitude >= T(1e-5) && magnitude < T(1e15));
  char buffer[64];
  const std::to_chars_result r = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                       : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string text(buffer, r.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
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

std::string FormatFloat(float value) { return FormatShortest(value); }
std::string FormatDouble(double value) { return FormatShortest(value); }

bool ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseWhole(text, out); }
bool ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }
bool ParseInt64(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }

}  // namespace engine

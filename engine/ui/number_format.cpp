/*
 * Prints the magnitude with std::to_chars, then rebuilds the string with sign and group
 * separators, so rounding is settled before either is decided.
 */
#include "engine/ui/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::ui {

std::string FormatNumber(double value, int decimals, bool grouping) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  decimals = std::clamp(decimals, 0, 17);
  // to_chars prints the exact binary value rounded half to even, whatever the locale says.
  char digits[400];
  // The buffer holds the longest case: 309 whole digits of the largest double, the dot and 17
  // decimals make 327.
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "NaN";
  const std::string_view printed(digits, std::size_t(r.ptr - digits));
  const std::size_t dot = printed.find('.');
  const std::string_view whole = printed.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : printed.substr(dot);

  std::string out;
  out.reserve(printed.size() + printed.size() / 3 + 2);
  // Judged on the rounded digits: -0.004 to two decimals prints 0.00 and loses its minus.
  const bool zero = std::all_of(printed.begin(), printed.end(), [](char c) { return c == '0' || c == '.'; });
  if (std::signbit(value) && !zero) out.push_back('-');
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 gets one before the 2 and one
    // before the 5.
    if (grouping && i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(whole[i]);
  }
  out.append(fraction);
  return out;
}

}  // namespace engine::ui

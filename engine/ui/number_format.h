#pragma once

#include <string>

namespace engine::ui {

/// `value` with `decimals` digits after "." (negative counts as 0, more than 17 as 17), a "," between
/// every three digits of the whole part when `grouping`, and "-" before negatives but never before a
/// value that prints as zero. The last digit rounds half to even, judged on the exact binary value
/// (2.5 gives "2", 0.125 to two decimals "0.12"). Independent of the C locale. NaN and the infinities
/// print as "NaN", "Infinity" and "-Infinity".
std::string FormatNumber(double value, int decimals, bool grouping = true);

}  // namespace engine::ui

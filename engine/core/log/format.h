#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Locale-free number text for everything the engine reads and writes (data files, preferences, log lines):
// the decimal point is always '.', whatever the process locale says.

/// Shortest text that reads back as the same float: 0.1f gives "0.1", 2.0f gives "2", 16777216.0f gives
/// "16777216". Plain decimals from 0.0001 up to 7 digits left of the point (more when the value has more
/// significant digits), exponent form outside: 1e-5f gives "1E-05", 1e7f gives "1E+07". Non-finite values
/// give "NaN", "Infinity" and "-Infinity".
std::string FormatFloat(float value);
/// The same for a double, with 15 digits left of the point before the exponent form.
std::string FormatDouble(double value);
/// "True" or "False".
inline std::string_view FormatBool(bool value) { return value ? "True" : "False"; }

/// Reads the whole of `text` (surrounding spaces and an optional leading '+' allowed) as a number.
/// False, leaving `out` untouched, for empty text, trailing characters, or a value out of range.
/// "1,5" is not a number here, whatever the locale.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, std::int64_t& out);

}  // namespace engine

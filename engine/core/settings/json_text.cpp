/*
 * Turns a settings file into a JSON value and its failures into short phrases for a log line.
 * ReadTextFile hands over the raw text, ParseJson parses it, and Describe words a value that has
 * the wrong type. Nothing is logged here: reasons travel back through `error`, and the caller adds
 * the file name and what happens next.
 */
#include "engine/core/settings/json_text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/util/json_error_text.h"

namespace engine::settings_detail {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  // Tested first because on some systems a directory opens as a stream and fails only when read.
  if (std::filesystem::is_directory(path, ec)) {
    error = "it is a directory";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::filesystem::exists(path, ec) ? "cannot open the file" : "no such file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return text.str();
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
  try {
    // parse throws before the assignment, so `out` keeps its old value on failure.
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = "invalid JSON at " + JsonErrorPlace(text, e.byte) + ": " + JsonErrorReason(e.what());
    return false;
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("1e400"): the parser refuses it this way, with no place.
    error = "invalid JSON: " + JsonErrorReason(e.what());
    return false;
  }
}

// Scalars show their value, since that helps find the entry, while objects and arrays give only
// their type to keep the message short.
std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: return "\"" + value.get<std::string>() + "\"";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return value.dump();
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    default: return "an unexpected value";
  }
}

}  // namespace engine::settings_detail

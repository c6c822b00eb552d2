/*
 * Parses JSON text and quotes JSON values for messages, turning the parser's exceptions into
 * errors on the read context and an empty result.
 */
#include "engine/core/reflect/json_text.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/util/json_error_text.h"

namespace engine {

namespace {

constexpr std::size_t SNIPPET_LENGTH = 60;

std::string ParseError(std::string_view text, const nlohmann::json::parse_error& e) {
  return "invalid JSON at " + JsonErrorPlace(text, e.byte) + ": " + JsonErrorReason(e.what());
}

}  // namespace

std::string JsonSnippet(const nlohmann::json& value) {
  // By default dump throws on invalid UTF-8; replacing the bad bytes lets an error message be
  // built from such a string.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dots count towards the limit: a text of 61 bytes becomes its first 57 plus "...", 60 in
  // all.
  if (text.size() > SNIPPET_LENGTH) text = text.substr(0, SNIPPET_LENGTH - 3) + "...";
  return text;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, FieldReadContext& ctx) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    ctx.FailFile(ParseError(text, e));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("1e400"): the parser refuses it this way, with no place.
    ctx.FailFile("invalid JSON: " + JsonErrorReason(e.what()));
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view source) {
  FieldReadContext ctx{std::string(source)};
  return ParseJsonText(text, ctx);
}

}  // namespace engine

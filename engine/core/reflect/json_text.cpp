#include "engine/core/reflect/json_text.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"

namespace engine {

namespace {

constexpr std::size_t SNIPPET_LENGTH = 60;

// nlohmann's parse errors read "[json.exception.parse_error.101] parse error at line 3, column 5: <what>";
// keep only <what>, since the position is reported our way.
std::string ParseErrorReason(const std::string& what) {
  const std::size_t at = what.find(": ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

std::string ParseError(std::string_view text, const nlohmann::json::parse_error& e) {
  // e.byte is 1-based and points just past the offending character.
  const std::size_t end = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
         ParseErrorReason(e.what());
}

}  // namespace

std::string JsonSnippet(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > SNIPPET_LENGTH) text = text.substr(0, SNIPPET_LENGTH - 3) + "...";
  return text;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, FieldReadContext& ctx) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    ctx.FailFile(ParseError(text, e));
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view source) {
  FieldReadContext ctx{std::string(source)};
  return ParseJsonText(text, ctx);
}

}  // namespace engine

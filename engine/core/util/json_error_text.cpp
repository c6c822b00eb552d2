/*
 * Turns a JSON parser's byte offset and message into text for people.
 */
#include "engine/core/util/json_error_text.h"

#include <algorithm>

namespace engine {

std::string JsonErrorPlace(std::string_view text, std::size_t errorByte) {
  // For "[1,x" with errorByte 4 the loop passes three bytes and gives column 4, the x itself.
  const std::size_t end = std::min(errorByte == 0 ? 0 : errorByte - 1, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonErrorReason(const std::string& what) {
  // Cuts at the first colon and space only, so later ones stay in the reason.
  if (const std::size_t colon = what.find(": "); colon != std::string::npos) return what.substr(colon + 2);
  const std::size_t tagEnd = what.find("] ");
  return what.starts_with("[json.exception.") && tagEnd != std::string::npos ? what.substr(tagEnd + 2) : what;
}

}  // namespace engine

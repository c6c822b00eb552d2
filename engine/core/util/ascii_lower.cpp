/*
 * Copies the text, then folds the copy in place byte by byte.
 */
#include "engine/core/util/ascii_lower.h"

namespace engine {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace engine

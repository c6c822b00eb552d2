/*
 * Cuts a text into owned line strings in a single pass.
 */
#include "menus/credits/credit_lines.h"

namespace game {

std::vector<std::string> SplitCreditLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    std::size_t end = i;
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = i + 1;
  }
  // The rest is a line even when empty: "a\n" gives "a" and "".
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace game

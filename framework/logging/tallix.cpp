/*
 * Builds the report by inserting the entries one by one into a sorted copy, leaving the caller's
 * list untouched.
 */
#include "framework/logging/tallix.h"

namespace game {

std::string Tallix::GetSortedErrorList(const std::vector<std::pair<std::string, int>>& errors) {
  std::vector<std::pair<std::string, int>> sorted;
  sorted.reserve(errors.size());
  for (const auto& entry : errors) {
    auto at = sorted.begin();
    while (at != sorted.end() && at->second >= entry.second) ++at;   // before the first smaller count
    // Counts 2, 5, 2 become 5, 2, 2: the last entry passes its equal and lands behind it.
    sorted.insert(at, entry);
  }
  std::string out;
  for (const auto& [message, count] : sorted) {
    if (!out.empty()) out += '\n';
    out += std::to_string(count) + ": " + message;
  }
  return out;
}

}  // namespace game

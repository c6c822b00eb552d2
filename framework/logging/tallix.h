#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene/component.h"

namespace game {

/// Turns error counts into a report, largest count first.
class Tallix final : public engine::Component {
public:
  /// Lines count + ": " + message joined by "\n"; entries of equal count keep their order in `errors`.
  static std::string GetSortedErrorList(const std::vector<std::pair<std::string, int>>& errors);
  void OpenLog() {}
  void Process(const std::string& lastLastSplit, const std::string& lastSplit) {
    (void)lastLastSplit;
    (void)lastSplit;
  }
};

}  // namespace game

#pragma once

#include <string>

namespace game {

/// What a slot button shows of one slot, read from its file.
struct SaveFileSummary {
  bool empty = false;        // no file
  bool unreadable = false;   // a file that cannot be read: shown as damaged
  int index = 0;
  std::string currentLevel;
  int villagersSaved = 0;
  int pixels = 0;
  int maxHearts = 0;
  int zone = 0;
  int level = 0;
  std::string zoneName;
};

}  // namespace game

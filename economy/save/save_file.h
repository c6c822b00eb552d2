#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "economy/save/save_data_container.h"

namespace game {

/// Why a slot file cannot be read: the member path ("inventory.coin") and what is wrong with it.
struct SaveFileError {
  std::string key;
  std::string reason;

  std::string Text() const { return key.empty() ? reason : key + ": " + reason; }
};

/// The file's one line: the nine members in order, none as null, floats as the shortest text that reads
/// back to the same float.
std::string WriteSaveFile(const SaveDataContainer& container);
/// Parses and checks the whole text (a leading byte-order mark skipped) before anything is applied:
/// nothing, with `error` set, for text that does not parse or a member of the wrong shape. Nothing is
/// logged; the caller names the slot. Unknown members are ignored.
std::optional<SaveDataContainer> ReadSaveFile(std::string_view text, SaveFileError& error);

}  // namespace game

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/i_saveable.h"

namespace game {

/// How long a story key flag lasts: as long as the room object, the level, or for ever (in the save).
enum class KeyActionLengths { Room = 0, Level = 1, Forever = 2 };

/// The profile's permanent key flags: free-form strings the story sets and tests (the shop marks one-time
/// purchases with them too). A list without duplicates; the save service holds it.
class KeyActionData final : public ISaveable {
public:
  bool KeyIsSet(std::string_view key) const;
  /// Adds the key once (active) or removes it when present (inactive).
  void SetKey(std::string_view key, bool active);
  const std::vector<std::string>& savedKeys() const { return m_savedKeys; }
  /// Replaces the list as it is (a quit puts back the level start's copy).
  void SetSavedKeys(std::vector<std::string> keys) { m_savedKeys = std::move(keys); }

  /// The list as the slot file's "keyActionSavedKeys" member, an array of strings.
  nlohmann::json GetSaveData() const;
  /// Takes the file's member back, replacing the list; null changes nothing (a file without the member
  /// is read as an empty array). A non-string entry is dropped with an error, and duplicates are dropped,
  /// the first kept, with one warning: a second copy would keep the key set after SetKey(key, false).
  void LoadData(const nlohmann::json& keys);

private:
  std::vector<std::string> m_savedKeys;
};

}  // namespace game

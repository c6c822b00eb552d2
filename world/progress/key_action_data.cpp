/*
 * Keeps a list of key strings and converts it to and from a JSON array. SetKey and LoadData look a
 * key up before adding it, which lets SetKey clear a key with a single erase; SetSavedKeys does no
 * such check, so its caller must pass a list without duplicates.
 */
#include "world/progress/key_action_data.h"

#include <algorithm>

#include "engine/core/log/log.h"

namespace game {

bool KeyActionData::KeyIsSet(std::string_view key) const {
  return std::find(m_savedKeys.begin(), m_savedKeys.end(), key) != m_savedKeys.end();
}

void KeyActionData::SetKey(std::string_view key, bool active) {
  const auto it = std::find(m_savedKeys.begin(), m_savedKeys.end(), key);
  if (active && it == m_savedKeys.end()) m_savedKeys.emplace_back(key);
  // Testing active first matters: after the push_back above, the iterator may be invalid and must
  // not be used.
  if (!active && it != m_savedKeys.end()) m_savedKeys.erase(it);
}

nlohmann::json KeyActionData::GetSaveData() const { return nlohmann::json(m_savedKeys); }

void KeyActionData::LoadData(const nlohmann::json& keys) {
  if (keys.is_null()) return;
  // Cleared before the type check, so a member of the wrong type leaves no keys instead of the old
  // ones.
  m_savedKeys.clear();
  if (!keys.is_array()) {
    engine::Log::Error("keyActionSavedKeys: expected a list of strings; no key is set");
    return;
  }
  bool duplicates = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].is_string()) {
      engine::Log::Error("keyActionSavedKeys[" + std::to_string(i) + "]: expected a string; dropped");
      continue;
    }
    const std::string key = keys[i].get<std::string>();
    if (KeyIsSet(key)) {
      duplicates = true;
      continue;
    }
    m_savedKeys.push_back(key);
  }
  if (duplicates) engine::Log::Warning("keyActionSavedKeys: duplicate keys dropped, the first of each kept");
}

}  // namespace game

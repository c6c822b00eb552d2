#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct DataDirectory;

/// The player's key-value store: ints, floats and strings by key, kept in prefs.json in the data
/// directory as {"ints": {...}, "floats": {...}, "strings": {...}}. A key holds one type at a time; a
/// getter of another type returns its default. Floats are written so they read back exactly.
/// Save() replaces the file atomically; the Engine owns one store and saves it at every non-additive
/// scene load and at quit. Without a usable data directory the store lives in memory only.
class Preferences {
public:
  static constexpr const char* FILE_NAME = "prefs.json";

  /// An empty store in memory, not tied to any file.
  Preferences() = default;

  /// Loads `folder`/prefs.json when present. A file that does not parse is logged with its path, moved
  /// aside to prefs.json.bad (prefs.json.bad.1, .2, ... when that exists) and the store starts empty.
  /// An empty folder keeps the store in memory.
  void Open(const std::filesystem::path& folder);
  void Open(const DataDirectory& directory);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  /// Setting a key of another type replaces it (the key then holds the new type).
  void SetInt(std::string_view key, int value);
  /// NaN and infinities cannot be stored in the file: logged as an error and the key is left unchanged.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every key, sorted.
  std::vector<std::string> Keys() const;

  /// Writes the store when it changed since the last load or save. True when the file holds the store
  /// afterwards; false when the write failed (logged, the old file left whole) or the store has no file.
  bool Save();

  /// The file this store reads and writes; empty when in memory only.
  const std::filesystem::path& FilePath() const { return m_path; }
  bool IsPersistent() const { return !m_path.empty(); }

  /// The file's text for the current contents.
  std::string ToJsonText() const;

private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Set(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> m_values;
  std::filesystem::path m_path;
  bool m_dirty = false;
};

}  // namespace engine

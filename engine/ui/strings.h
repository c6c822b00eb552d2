#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace engine::ui {

/// The localisation table: for each language, data/resources/Localization/LANGUAGE.json, an object
/// from key to text, loaded on first use. The state is per Engine; the static accessors reach the
/// current one (and give neutral values when no Engine is alive).
///
/// Lookups fall back from the current language to English, then to the key itself, with one warning
/// per missing key, so a screen always shows something readable.
class Strings {
public:
  /// The current language; "English" until written.
  static const std::string& language();
  /// Switches language (no file is needed for it: missing texts fall back). A change raises
  /// OnLanguageChanged once; writing the current language does nothing.
  static void SetLanguage(std::string language);
  /// The text of `key` in the current language, else in English, else the key.
  static std::string Get(std::string_view key);
  /// True when Get finds a text for `key` (in the current language or in English).
  static bool Exists(std::string_view key);
  /// The languages with a file in data/resources/Localization/, sorted by name.
  static std::vector<std::string> languages();
  /// Raised after the language changed; LocalizedText refreshes its label on it.
  static Signal<>& OnLanguageChanged();

  // --- the per-Engine state (Engine::Service) ---
  Strings() = default;

private:
  using Table = std::map<std::string, std::string, std::less<>>;

  static Strings* Instance();
  const Table& TableOf(const std::string& language);
  const std::string* Find(std::string_view key);

  std::string m_language = "English";
  std::map<std::string, Table, std::less<>> m_tables;   // loaded languages
  std::set<std::string, std::less<>> m_warned;          // keys already reported missing
  std::unique_ptr<Signal<>> m_changed = std::make_unique<Signal<>>();
};

}  // namespace engine::ui

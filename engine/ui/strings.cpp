/*
 * Looks up interface texts by key in the current language, then in English, and finally shows the
 * key itself. Get and Exists go through Find, which asks TableOf for tables read from JSON on
 * first use and kept afterwards. The language, tables and warned keys live in one service of the
 * current engine; without an engine the static calls give fallbacks.
 */
#include "engine/ui/strings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/resources.h"
#include "engine/core/resources/text_asset.h"

namespace engine::ui {

namespace {

constexpr const char* FOLDER = "Localization/";
const std::string ENGLISH = "English";

}  // namespace

Strings* Strings::Instance() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<Strings>() : nullptr;
}

const std::string& Strings::language() {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string none = ENGLISH;
  Strings* s = Instance();
  return s != nullptr ? s->m_language : none;
}

void Strings::SetLanguage(std::string language) {
  Strings* s = Instance();
  if (s == nullptr || s->m_language == language) return;
  // The language is stored before the signal, so listeners that call Get already receive the new
  // texts.
  s->m_language = std::move(language);
  s->m_changed->Emit();
}

const Strings::Table& Strings::TableOf(const std::string& language) {
  auto it = m_tables.find(language);
  if (it != m_tables.end()) return it->second;
  // The entry is made before the file is read, so a missing or broken file leaves an empty table,
  // and later calls neither read nor log again.
  Table& table = m_tables[language];
  const std::string path = std::string(FOLDER) + language;
  const std::string source = "resources/" + path + ".json";
  const AssetRef<TextAsset> text = Resources::LoadText(path);
  if (text == nullptr) {
    Log::Error(source + ": no localisation file for language '" + language + "'; its texts fall back");
    return table;
  }
  const std::optional<nlohmann::json> json = ParseJsonText(text->Text(), source);
  if (!json) return table;
  if (!json->is_object()) {
    Log::Error(source + ": expected an object from key to text; the language has no texts");
    return table;
  }
  for (const auto& [key, value] : json->items()) {
    if (!value.is_string()) {
      Log::Error(source + ": key '" + key + "': expected a string, got " + JsonSnippet(value) + "; skipped");
      continue;
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

const std::string* Strings::Find(std::string_view key) {
  const Table& current = TableOf(m_language);
  if (auto it = current.find(key); it != current.end()) return &it->second;
  // When English is current, its table has just been searched.
  if (m_language != ENGLISH) {
    const Table& english = TableOf(ENGLISH);
    if (auto it = english.find(key); it != english.end()) return &it->second;
  }
  return nullptr;
}

std::string Strings::Get(std::string_view key) {
  Strings* s = Instance();
  if (s == nullptr) return std::string(key);
  if (const std::string* text = s->Find(key)) return *text;
  // emplace reports whether the key is new, so a text asked for every frame warns once, even
  // across language changes.
  if (s->m_warned.emplace(key).second)
    Log::Warning("Strings: no text for key '" + std::string(key) + "' in " + s->m_language +
                 " or English; showing the key");
  return std::string(key);
}

bool Strings::Exists(std::string_view key) {
  Strings* s = Instance();
  return s != nullptr && s->Find(key) != nullptr;
}

std::vector<std::string> Strings::languages() {
  std::vector<std::string> out;
  ResourceCache* cache = ResourceCache::Current();
  if (cache == nullptr) return out;
  std::error_code ec;
  const std::filesystem::path folder = cache->ContentRoot() / "resources" / "Localization";
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception, so the list stays empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting gives callers a stable list.
  std::sort(out.begin(), out.end());
  return out;
}

Signal<>& Strings::OnLanguageChanged() {
  // Gives callers a valid reference when there is no engine. SetLanguage never emits this signal,
  // so a listener connected to it hears no language change.
  static Signal<> none;
  Strings* s = Instance();
  return s != nullptr ? *s->m_changed : none;
}

}  // namespace engine::ui

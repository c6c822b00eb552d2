/*
 * Keeps typed key-value pairs in one map and mirrors them to a JSON file. Open discards the
 * current contents, sets the path and runs Load, which checks the shape of the whole file before
 * taking entries one by one. Changes go through Set or the delete methods, which raise m_dirty so
 * that Save knows there is something to write. An empty m_path means memory only; Load also clears
 * it when a file can neither be used nor moved aside, so that Save cannot overwrite that file.
 */
#include "engine/core/settings/preferences.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/settings/json_text.h"
#include "engine/core/util/atomic_file.h"
#include "engine/core/util/data_directory.h"

namespace engine {

using nlohmann::json;
using settings_detail::Describe;

namespace {

// The order matters: Load uses the index as the type, 0 for int, 1 for float and 2 for string.
// ToJsonText spells the same names itself, so change both together.
constexpr const char* SECTIONS[] = {"ints", "floats", "strings"};

/// prefs.json.bad, or the first of prefs.json.bad.1, .2, ... that does not exist yet.
std::filesystem::path FreeBadName(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path candidate = path.string() + ".bad";
  // A failed existence check counts as taken, so a name is used only when it is known to be free.
  // The names run from .bad through .bad.1 to .bad.10000; after that an empty path tells the
  // caller to give up.
  for (int n = 1; std::filesystem::exists(candidate, ec) || ec; ++n) {
    if (n > 10000) return {};
    candidate = path.string() + ".bad." + std::to_string(n);
  }
  return candidate;
}

/// The float nearest to d; false when d lies beyond the float range (it would round to infinity).
bool ToFloat(double d, float& out) {
  constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
  // FLT_MAX plus half a step: anything below rounds to FLT_MAX, so "3.4028235E+38" reads back as FLT_MAX.
  constexpr double ROUNDS_TO_MAX = 3.4028235677973366e38;
  // NaN fails both comparisons below and so returns false. As examples, 0.1 is narrowed directly,
  // 3.4028235e38 lies just above FLOAT_MAX and becomes it, and 1e39 is refused.
  const double magnitude = std::fabs(d);
  if (magnitude <= FLOAT_MAX) {
    out = static_cast<float>(d);
    return true;
  }
  if (magnitude < ROUNDS_TO_MAX) {
    // Chosen by hand because casting a double beyond the float range is undefined behaviour.
    out = d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return true;
  }
  return false;
}

}  // namespace

void Preferences::Open(const DataDirectory& directory) {
  Open(directory.usable ? directory.path : std::filesystem::path());
}

// Unsaved changes of the previous store are dropped here, so call Save before opening another
// folder.
void Preferences::Open(const std::filesystem::path& folder) {
  m_values.clear();
  m_dirty = false;
  m_path = folder.empty() ? std::filesystem::path() : folder / FILE_NAME;
  if (!m_path.empty()) Load();
}

void Preferences::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(m_path, ec)) return;  // first run: nothing saved yet
  const std::string where = m_path.string();
  std::string error;
  const std::optional<std::string> text = settings_detail::ReadTextFile(m_path, error);
  if (!text) {
    // What cannot be read must not be written over either.
    Log::Error(where + ": " + error + "; preferences stay in memory and the file is left as it is");
    // With the path gone, IsPersistent turns false and Save returns false before it touches the
    // disk.
    m_path.clear();
    return;
  }

  json root;
  bool ok = settings_detail::ParseJson(*text, root, error);
  if (ok && !root.is_object()) {
    error = "expected an object at the top, got " + Describe(root);
    ok = false;
  }
  // All three sections are checked before any entry is stored, so a file with one misshapen
  // section leaves the store empty rather than half filled. A missing section is fine.
  for (const char* section : SECTIONS) {
    if (!ok) break;
    const auto it = root.find(section);
    if (it != root.end() && !it->is_object()) {
      error = std::string(section) + ": expected an object of key to value, got " + Describe(*it);
      ok = false;
    }
  }
  if (!ok) {
    // Keep the broken file for whoever wants to look at it, and never write over it.
    const std::filesystem::path bad = FreeBadName(m_path);
    // After a successful rename m_path still names the original place, so the next Save creates a
    // fresh file there.
    if (!bad.empty()) std::filesystem::rename(m_path, bad, ec);
    if (bad.empty() || ec) {
      Log::Error(where + ": " + error + "; it could not be moved aside (" + (ec ? ec.message() : "no free name") +
                 "), so preferences stay in memory and the file is left as it is");
      m_path.clear();
      return;
    }
    Log::Error(where + ": " + error + "; kept it as " + bad.string() + " and started with empty preferences");
    return;
  }

  bool dropped = false;
  // Skips one entry but lets the rest load, and remembers that the file holds more than the store
  // does.
  const auto drop = [&](const std::string& key, const std::string& problem) {
    Log::Error(where + ": " + key + ": " + problem + "; entry skipped");
    dropped = true;
  };
  for (int kind = 0; kind < 3; ++kind) {
    const char* section = SECTIONS[kind];
    const auto it = root.find(section);
    if (it == root.end()) continue;
    for (const auto& [key, value] : it->items()) {
      const std::string path = std::string(section) + "." + key;
      // Sections are read in the order ints, floats, strings, and the first one wins: with "hp" in
      // both ints and strings, the int stays and strings.hp is skipped.
      if (m_values.find(key) != m_values.end()) {
        drop(path, "the key is already stored with another type");
        continue;
      }
      if (kind == 0) {
        // The parser stores non-negative integers as unsigned, and those are compared as unsigned
        // because a huge one would wrap to a negative std::int64_t and pass the range test.
        // 2147483647 is accepted, 2147483648 is refused, and so is 3.0, which parses as a float.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                        : (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                           value.get<std::int64_t>() > std::numeric_limits<int>::max()))) {
          drop(path, "expected a whole number that fits 32 bits, got " + Describe(value));
          continue;
        }
        m_values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
      } else if (kind == 1) {
        float f = 0.0f;
        // Whole numbers are welcome here, so 2 loads as 2.0f; a number beyond the float range is
        // skipped.
        if (!value.is_number() || !ToFloat(value.get<double>(), f)) {
          drop(path, "expected a number, got " + Describe(value));
          continue;
        }
        m_values.emplace(key, f);
      } else {
        if (!value.is_string()) {
          drop(path, "expected a string, got " + Describe(value));
          continue;
        }
        m_values.emplace(key, value.get<std::string>());
      }
    }
  }
  if (dropped) {
    // The skipped values would be gone after the next save; keep a copy of the file as it was.
    const std::filesystem::path bad = FreeBadName(m_path);
    // A copy rather than a rename, because the original is still the live file and m_dirty stays
    // false until something changes.
    if (!bad.empty() && std::filesystem::copy_file(m_path, bad, ec))
      Log::Warning(where + ": kept a copy of the file as read in " + bad.string());
  }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  // get_if yields null when the key holds another type, and the caller then gets the default
  // instead of an exception.
  const int* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = m_values.find(key);
  if (it != m_values.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

// The one place where values are added or replaced after loading.
void Preferences::Set(std::string_view key, Value value) {
  const auto it = m_values.find(key);
  if (it == m_values.end()) {
    m_values.emplace(std::string(key), std::move(value));
  } else {
    // Variants compare type first, then value, so int 1 and float 1.0f differ and the type is
    // replaced. An equal value returns early and spares the next Save a write.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  m_dirty = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no notation for NaN or infinity, so they are stopped before they reach the map.
  if (!std::isfinite(value)) {
    Log::Error("preferences: " + std::string(key) + ": cannot store " + FormatFloat(value) +
               "; the key keeps its old value");
    return;
  }
  Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Preferences::DeleteKey(std::string_view key) {
  const auto it = m_values.find(key);
  // Deleting an absent key leaves the store clean, so it causes no write.
  if (it == m_values.end()) return;
  m_values.erase(it);
  m_dirty = true;
}

void Preferences::DeleteAll() {
  if (m_values.empty()) return;
  m_values.clear();
  m_dirty = true;
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(m_values.size());
  for (const auto& [key, value] : m_values) keys.push_back(key);
  return keys;
}

std::string Preferences::ToJsonText() const {
  // All three sections are created up front, so an empty one is still written as {}.
  json root = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
  for (const auto& [key, value] : m_values) {
    if (const int* i = std::get_if<int>(&value)) {
      root["ints"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // Through the shortest float text, so the file says 0.1 rather than 0.10000000149011612; read back
      // as a double and narrowed, it is the same float.
      double d = 0.0;
      ParseDouble(FormatFloat(*f), d);
      root["floats"][key] = d;
    } else {
      root["strings"][key] = std::get<std::string>(value);
    }
  }
  // Replace invalid UTF-8 instead of throwing: a bad string must not cost the whole save.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Preferences::Save() {
  if (m_path.empty()) return false;
  std::error_code ec;
  // A clean store is still written when the file is missing, which covers a first run and a broken
  // file that was moved aside.
  if (!m_dirty && std::filesystem::exists(m_path, ec)) return true;
  if (!WriteFileAtomically(m_path, ToJsonText())) return false;
  // Cleared only after the write succeeded, so a failed Save is tried again on the next call.
  m_dirty = false;
  return true;
}

}  // namespace engine

/*
 * Reads and writes preferences whose names are hashed and whose values are enciphered. Each call
 * hashes the name and looks up the engine's store; those that handle a value also load the cipher
 * key anew, so no state is kept between calls. Getters fall back to the caller's default when a
 * step fails, and setters then leave the store untouched. Changes go to the store, and Save is a
 * separate call.
 */
#include "economy/prefs/secure_preferences.h"

#include <charconv>

#include "economy/prefs/encryption.h"
#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/settings/preferences.h"
#include "engine/platform/crypto.h"
#include "engine/platform/files.h"
#include "framework/logging/skrivo.h"

namespace game {

namespace {

constexpr const char* CLASS_TEXT = "SecurePreferences";

void Error(std::string_view message) { Skrivo::Error(CLASS_TEXT, message); }

// Null when no engine is running; callers then answer a default or do nothing.
engine::Preferences* Store() {
  engine::Engine* current = engine::Engine::CurrentOrNull();
  return current != nullptr ? &current->Service<engine::Preferences>() : nullptr;
}

/// The key text without the line ending an editor adds.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::optional<std::vector<std::uint8_t>> ParseKey(const std::optional<std::string>& text, const std::string& file) {
  if (!text) {
    Error("The cipher key setting " + file + " cannot be read; nothing is read or stored.");
    return std::nullopt;
  }
  const std::string trimmed = Trimmed(*text);
  std::optional<std::vector<std::uint8_t>> bytes;
  // 44 characters decode to 33 bytes without padding, 32 with one padding sign and 31 with two.
  // The last is too short and refused, and the resize below cuts 33 down to 32.
  if (trimmed.size() == SecurePreferences::KEY_TEXT_SIZE) bytes = engine::platform::crypto::Base64Decode(trimmed);
  if (!bytes || bytes->size() < engine::platform::crypto::KEY_SIZE) {
    Error("The cipher key setting " + file + " is not 44 characters of Base64; nothing is read or stored.");
    return std::nullopt;
  }
  bytes->resize(engine::platform::crypto::KEY_SIZE);
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SecurePreferences::CipherKey() {
  using engine::platform::Files;
  // Read on every use, so a key file placed or replaced while the game runs is the one used.
  if (Files::Exists(KEY_FILE)) {
    const std::optional<std::filesystem::path> full = Files::FullPath(KEY_FILE);
    // The full path serves just the error text; the bare file name stands in when it cannot be
    // resolved.
    return ParseKey(Files::ReadAllText(KEY_FILE), full ? full->string() : std::string(KEY_FILE));
  }
  engine::ResourceCache* cache = engine::ResourceCache::Current();
  const engine::AssetRef<engine::TextAsset> shipped =
      cache != nullptr ? cache->LoadFile<engine::TextAsset>(DEFAULT_KEY_ASSET) : engine::AssetRef<engine::TextAsset>();
  // An asset that did not load becomes an empty optional, so ParseKey reports it like an
  // unreadable file.
  const std::optional<std::string> text = shipped ? std::optional<std::string>(shipped->Text()) : std::nullopt;
  return ParseKey(text, std::string("data/") + DEFAULT_KEY_ASSET);
}

bool SecurePreferences::HasKey(std::string_view key) {
  if (key.empty()) {
    Error("HasKey received a null or empty key");
    return false;
  }
  engine::Preferences* store = Store();
  // Needs no cipher key, so it can answer true for a value that GetInt or GetString then fails to
  // decipher.
  return store != nullptr && store->HasKey(Hasher::Hash(key));
}

void SecurePreferences::DeleteKey(std::string_view key) {
  if (key.empty()) {
    Error("Cannot delete a null or empty key");
    return;
  }
  if (engine::Preferences* store = Store()) store->DeleteKey(Hasher::Hash(key));
}

int SecurePreferences::GetInt(std::string_view key, int defaultValue) {
  if (key.empty()) {
    Error("GetInt received a null or empty key");
    return defaultValue;
  }
  engine::Preferences* store = Store();
  const std::string hashed = Hasher::Hash(key);
  // Checked before the cipher key is loaded, so asking for an unset name logs no key error.
  if (store == nullptr || !store->HasKey(hashed)) return defaultValue;
  const std::optional<std::vector<std::uint8_t>> cipherKey = CipherKey();
  if (!cipherKey) return defaultValue;
  // The default is enciphered as well, because whatever comes back here goes through Decrypt.
  const std::string stored = store->GetString(hashed, Encryption::Encrypt(std::to_string(defaultValue), *cipherKey).value_or(""));
  // SetString stores an empty value as empty text, which holds no number.
  if (stored.empty()) {
    Error("Unable to GetInt a null or empty value");
    return defaultValue;
  }
  const std::optional<std::string> text = Encryption::Decrypt(stored, *cipherKey);
  // The failed step has already logged its error, so none is added here.
  if (!text) return defaultValue;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [last, error] = std::from_chars(text->data(), end, value);
  // The whole text must be a number: "12" passes, while "12x" stops at the x and is refused, as
  // are an empty text and a value too large for an int.
  if (error != std::errc() || last != end) {
    Error("Unable to parse decrypted string for key " + std::string(key) + " . Returning defaultValue.");
    return defaultValue;
  }
  return value;
}

void SecurePreferences::SetInt(std::string_view key, int value) {
  if (key.empty()) {
    Error("SetInt received a null or empty key.");
    return;
  }
  engine::Preferences* store = Store();
  const std::optional<std::vector<std::uint8_t>> cipherKey = CipherKey();
  if (store == nullptr || !cipherKey) return;
  // When enciphering fails, the value stored earlier stays in place.
  if (const std::optional<std::string> text = Encryption::Encrypt(std::to_string(value), *cipherKey))
    store->SetString(Hasher::Hash(key), *text);
}

std::string SecurePreferences::GetString(std::string_view key, std::string_view defaultValue) {
  if (key.empty()) {
    Error("GetString received a null or empty key");
    return std::string(defaultValue);
  }
  engine::Preferences* store = Store();
  const std::string hashed = Hasher::Hash(key);
  if (store == nullptr || !store->HasKey(hashed)) return std::string(defaultValue);
  const std::optional<std::vector<std::uint8_t>> cipherKey = CipherKey();
  if (!cipherKey) return std::string(defaultValue);
  // An empty default stays unenciphered, matching the way SetString stores empty values.
  const std::string fallback =
      defaultValue.empty() ? std::string() : Encryption::Encrypt(defaultValue, *cipherKey).value_or("");
  const std::string stored = store->GetString(hashed, fallback);
  // Empty text has no IV or ciphertext, so Decrypt would log an error and the default would
  // replace a value that was really set.
  if (stored.empty()) return stored;
  return Encryption::Decrypt(stored, *cipherKey).value_or(std::string(defaultValue));
}

void SecurePreferences::SetString(std::string_view key, std::string_view value) {
  if (key.empty()) {
    Error("SetString received a null or empty key.");
    return;
  }
  engine::Preferences* store = Store();
  if (store == nullptr) return;
  const std::optional<std::vector<std::uint8_t>> cipherKey = CipherKey();
  // Comes before the test for an empty value, so an unusable key setting blocks empty values too,
  // although they need no cipher.
  if (!cipherKey) return;
  if (value.empty()) {
    store->SetString(Hasher::Hash(key), "");
    return;
  }
  if (const std::optional<std::string> text = Encryption::Encrypt(value, *cipherKey))
    store->SetString(Hasher::Hash(key), *text);
}

void SecurePreferences::Save() {
  if (engine::Preferences* store = Store()) store->Save();
}

}  // namespace game

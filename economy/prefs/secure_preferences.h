#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

namespace game {

/// The engine's preference store with unreadable keys and values: each key is stored as Hasher::Hash of
/// it, each value enciphered by Encryption. Errors are logged under "SecurePreferences".
///
/// The cipher key is a setting: the data directory's "secure_prefs.key", written by an installation that
/// wants a key of its own (owner-only, 0600; the game never writes it), else the key shipped with the game
/// in resources/Settings/secure_prefs_key.txt. Either holds 44 Base64 characters whose first 32 decoded
/// bytes are the AES-256 key. A key setting that cannot be read or is malformed is an error on every call:
/// gets answer their default and sets store nothing, never falling back to the shipped key. No key is
/// ever logged. The stored values carry no authentication tag.
class SecurePreferences {
public:
  static constexpr const char* KEY_FILE = "secure_prefs.key";
  static constexpr const char* DEFAULT_KEY_ASSET = "resources/Settings/secure_prefs_key.txt";
  static constexpr std::size_t KEY_TEXT_SIZE = 44;

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  /// The default without a message when the key was never set; the default with an error when the stored
  /// text does not decipher or does not parse as an int.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  /// An empty stored text is given back as it is.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  /// An empty value is stored unenciphered.
  static void SetString(std::string_view key, std::string_view value);
  static void Save();

  /// The 32-byte cipher key from the setting; nothing, after one error naming the file, when it is unusable.
  static std::optional<std::vector<std::uint8_t>> CipherKey();
};

}  // namespace game

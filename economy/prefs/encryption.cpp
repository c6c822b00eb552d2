/*
 * Turns text into enciphered Base64 and back, and hashes key names. Encrypt and Decrypt wrap the
 * byte-level pair with the Base64 step, and a failure at either stage comes back as an empty
 * optional.
 */
#include "economy/prefs/encryption.h"

#include "engine/platform/crypto.h"
#include "framework/logging/skrivo.h"

namespace game {

namespace crypto = engine::platform::crypto;

std::optional<Encryption::Bytes> Encryption::EncryptStringToBytes(std::string_view text,
                                                                  std::span<const std::uint8_t> key) {
  std::optional<Bytes> bytes = crypto::EncryptWithRandomIv(key, crypto::ToBytes(text));
  if (!bytes) Skrivo::Error("SecurePreferences", "A value could not be enciphered.");
  return bytes;
}

std::optional<std::string> Encryption::DecryptBytesToString(std::span<const std::uint8_t> encrypted,
                                                            std::span<const std::uint8_t> key) {
  // The first block is the IV and padding makes at least one more, so 32 bytes is the shortest
  // input accepted; 16 or 40 bytes are refused.
  if (encrypted.size() <= crypto::BLOCK_SIZE || encrypted.size() % crypto::BLOCK_SIZE != 0) {
    Skrivo::Error("SecurePreferences", "Not a valid encrypted string (encrypted)");
    return std::nullopt;
  }
  // Bad padding (a corrupted value or another key) is logged by the cipher itself: one error is enough.
  const std::optional<Bytes> plain = crypto::DecryptIvPrefixed(key, encrypted);
  if (!plain) return std::nullopt;
  return crypto::ToString(*plain);
}

// Five bytes of text are padded to 16, become 32 with the IV, and give 44 characters of Base64.
std::optional<std::string> Encryption::Encrypt(std::string_view text, std::span<const std::uint8_t> key) {
  const std::optional<Bytes> bytes = EncryptStringToBytes(text, key);
  if (!bytes) return std::nullopt;
  return crypto::Base64Encode(*bytes);
}

std::optional<std::string> Encryption::Decrypt(std::string_view encrypted, std::span<const std::uint8_t> key) {
  const std::optional<Bytes> bytes = crypto::Base64Decode(encrypted);
  if (!bytes) {
    Skrivo::Error("SecurePreferences", "Not a valid encrypted string (encrypted)");
    return std::nullopt;
  }
  return DecryptBytesToString(*bytes, key);
}

// Equal texts give equal hashes, which lets a stored entry be found again; the 64-byte digest
// becomes 88 characters.
std::string Hasher::Hash(std::string_view text) {
  return crypto::Base64Encode(crypto::Sha512(crypto::ToBytes(text)));
}

}  // namespace game

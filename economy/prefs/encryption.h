#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// AES-256-CBC with PKCS7 padding over the platform's crypto, in the encrypted store's layout: 16 random
/// IV bytes followed by the ciphertext of the UTF-8 text, given as Base64. A fresh IV is drawn for every
/// value, so one value enciphers differently each time. The caller supplies the 32-byte key. Failures are
/// logged under "SecurePreferences" and give nothing.
class Encryption {
public:
  using Bytes = std::vector<std::uint8_t>;

  static std::optional<std::string> Encrypt(std::string_view text, std::span<const std::uint8_t> key);
  static std::optional<std::string> Decrypt(std::string_view encrypted, std::span<const std::uint8_t> key);
  static std::optional<Bytes> EncryptStringToBytes(std::string_view text, std::span<const std::uint8_t> key);
  /// Input of 16 bytes or fewer, or not whole blocks, holds no ciphertext: "Not a valid encrypted string".
  static std::optional<std::string> DecryptBytesToString(std::span<const std::uint8_t> encrypted,
                                                         std::span<const std::uint8_t> key);
};

/// The encrypted store's key form: Base64 of the SHA-512 digest of the key's UTF-8 bytes.
class Hasher {
public:
  static std::string Hash(std::string_view text);
};

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Digests, Base64 and AES-256-CBC over OpenSSL's EVP interface, for stores that keep their
/// keys and values unreadable. The engine never holds or builds in a key: every cipher call takes
/// the caller's 32-byte key. Failures (a bad key, short or corrupted ciphertext, bad Base64) are
/// logged and returned as an empty optional, never as garbage bytes and never as an exception.
namespace engine::platform::crypto {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t KEY_SIZE = 32;     // AES-256 key, bytes
inline constexpr std::size_t BLOCK_SIZE = 16;   // AES block and IV, bytes
inline constexpr std::size_t SHA512_SIZE = 64;  // digest, bytes

/// The UTF-8 bytes of a string and back (no conversion: strings are UTF-8 throughout).
Bytes ToBytes(std::string_view text);
std::string ToString(std::span<const std::uint8_t> bytes);

/// SHA-512 digest (64 bytes).
Bytes Sha512(std::span<const std::uint8_t> bytes);

/// Standard Base64 alphabet with '=' padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// Decodes standard padded Base64; any other character, a wrong length or bad padding gives nothing.
std::optional<Bytes> Base64Decode(std::string_view text);

/// n bytes from the system's cryptographic random source; nothing if it fails.
std::optional<Bytes> RandomBytes(std::size_t n);

/// AES-256-CBC with PKCS7 padding. key must be 32 bytes and iv 16, else a logged error and nothing.
std::optional<Bytes> Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain);
/// Fails (nothing) on an empty input, a length that is not a multiple of 16 or bad padding.
std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipher);

/// 16 fresh random IV bytes followed by the ciphertext, so one value enciphers differently each time.
std::optional<Bytes> EncryptWithRandomIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain);
/// Takes EncryptWithRandomIv's layout back. Input of 16 bytes or fewer is not a valid encrypted value.
std::optional<Bytes> DecryptIvPrefixed(std::span<const std::uint8_t> key, std::span<const std::uint8_t> bytes);

}  // namespace engine::platform::crypto

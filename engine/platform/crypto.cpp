/*
 * Wraps OpenSSL's SHA-512, random bytes and AES-256-CBC, and does Base64 by hand. Both cipher
 * directions check the key and IV sizes and then share RunCipher, told apart by a flag.
 * EncryptWithRandomIv and DecryptIvPrefixed sit on top and carry the IV in front of the
 * ciphertext, so a caller stores one byte string and supplies only the key. No state is kept
 * between calls.
 */
#include "engine/platform/crypto.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/log/log.h"

namespace engine::platform::crypto {
namespace {

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of BASE64_ALPHABET: 'A' is 0, 'a' is 26, '0' is 52. '=' gives -1 too, so the decoder
// handles padding before it asks here.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Lets RunCipher free its context on each return path, the failed ones included.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// EVP takes bare pointers and reads as many key and IV bytes as the cipher needs, so a shorter
// span would be read past its end. Both callers therefore check here before RunCipher.
bool CheckKeyAndIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, const char* operation) {
  if (key.size() != KEY_SIZE) {
    Log::Error(std::string("crypto: ") + operation + ": the key must be 32 bytes, got " + std::to_string(key.size()));
    return false;
  }
  if (iv.size() != BLOCK_SIZE) {
    Log::Error(std::string("crypto: ") + operation + ": the IV must be 16 bytes, got " + std::to_string(iv.size()));
    return false;
  }
  return true;
}

// One pass of EVP_CipherInit/Update/Final; encrypt = 1 or 0.
std::optional<Bytes> RunCipher(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> input, int encrypt) {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1) {
    Log::Error("crypto: could not set up AES-256-CBC");
    return std::nullopt;
  }
  // Encryption pads by 1 to 16 bytes, so one extra block is room enough: 16 bytes in give 32 out,
  // and so do 20.
  Bytes out(input.size() + BLOCK_SIZE);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  int tail = 0;
  // The final call writes behind what the update produced. When decrypting it also checks the
  // padding, so this is where a malformed last block fails; the resize then drops the unused room.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes Sha512(std::span<const std::uint8_t> bytes) {
  Bytes digest(SHA512_SIZE);
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha512(), nullptr);
  digest.resize(size);
  return digest;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, which gives 19,
    // 22, 5 and 46, or "TWFu".
    const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    out += BASE64_ALPHABET[(v >> 18) & 63];
    out += BASE64_ALPHABET[(v >> 12) & 63];
    out += BASE64_ALPHABET[(v >> 6) & 63];
    out += BASE64_ALPHABET[v & 63];
  }
  // One byte left over gives two characters and "==", two give three and "=": "M" becomes "TQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
    out += BASE64_ALPHABET[(v >> 18) & 63];
    out += BASE64_ALPHABET[(v >> 12) & 63];
    out += rest == 2 ? BASE64_ALPHABET[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int values[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // '=' counts as padding only in the last two places of the last group; anywhere else it is
      // refused.
      if (c == '=' && last && k >= 2) {
        values[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) return std::nullopt;  // data after padding
      values[k] = Base64Value(c);
      if (values[k] < 0) return std::nullopt;
    }
    const std::uint32_t v = (std::uint32_t(values[0]) << 18) | (std::uint32_t(values[1]) << 12) |
                            (std::uint32_t(values[2]) << 6) | std::uint32_t(values[3]);
    // Bits that the padding says are unused must be zero, so every text decodes one way only.
    if (padding == 1 && (v & 0xFF) != 0) return std::nullopt;
    // "TQ==" gives v = 0x4D0000 and passes; "TR==" gives 0x4D1000, whose low 16 bits are not zero,
    // and is refused.
    if (padding == 2 && (v & 0xFFFF) != 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

std::optional<Bytes> RandomBytes(std::size_t n) {
  Bytes out(n);
  // Asking for zero bytes succeeds with an empty vector and does not touch the random source.
  if (n > 0 && RAND_bytes(out.data(), static_cast<int>(n)) != 1) {
    Log::Error("crypto: the system's random source failed");
    return std::nullopt;
  }
  return out;
}

std::optional<Bytes> Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain) {
  if (!CheckKeyAndIv(key, iv, "encrypt")) return std::nullopt;
  return RunCipher(key, iv, plain, 1);
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipher) {
  if (!CheckKeyAndIv(key, iv, "decrypt")) return std::nullopt;
  // Padding turns even an empty plaintext into one full block, so encryption cannot produce an
  // empty ciphertext.
  if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0) {
    Log::Error("crypto: decrypt: the ciphertext length " + std::to_string(cipher.size()) +
               " is not a positive multiple of 16");
    return std::nullopt;
  }
  std::optional<Bytes> plain = RunCipher(key, iv, cipher, 0);
  if (!plain) Log::Error("crypto: decrypt: bad padding (wrong key or corrupted data)");
  return plain;
}

std::optional<Bytes> EncryptWithRandomIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain) {
  std::optional<Bytes> iv = RandomBytes(BLOCK_SIZE);
  if (!iv) return std::nullopt;
  std::optional<Bytes> cipher = Aes256CbcEncrypt(key, *iv, plain);
  if (!cipher) return std::nullopt;
  // The ciphertext is appended to the IV's own vector: 5 plain bytes become 16 + 16 = 32 bytes.
  iv->insert(iv->end(), cipher->begin(), cipher->end());
  return iv;
}

std::optional<Bytes> DecryptIvPrefixed(std::span<const std::uint8_t> key, std::span<const std::uint8_t> bytes) {
  // first and subspan below need at least 16 bytes, so the length is tested before they run;
  // exactly 16 would be an IV with no ciphertext.
  if (bytes.size() <= BLOCK_SIZE) {
    Log::Error("crypto: not a valid encrypted value: " + std::to_string(bytes.size()) + " bytes");
    return std::nullopt;
  }
  return Aes256CbcDecrypt(key, bytes.first(BLOCK_SIZE), bytes.subspan(BLOCK_SIZE));
}

}  // namespace engine::platform::crypto

/*
 * Checks hashing, Base64 and AES-256-CBC against published vectors, then the sealed format that
 * puts a random IV in front of the ciphertext. The hex helpers turn the vectors into bytes and
 * results back into text. Refusals come back as an empty optional with a logged error, which the
 * last test counts.
 */
#include "engine/platform/crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"

namespace engine::platform::crypto {
namespace {

// Takes two digits at a time, so "603d" gives 0x60 and 0x3d. A last digit without a partner is
// dropped.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Writes the high four bits first: 0x5a becomes "5a". The digits are lower case because the
// expected strings are compared as text.
std::string ToHex(std::span<const std::uint8_t> bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

const Bytes NIST_KEY = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes NIST_IV = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes NIST_PLAIN = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::string NIST_CIPHER =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(Crypto, Sha512OfAbc) {
  EXPECT_EQ(ToHex(Sha512(ToBytes("abc"))),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Crypto, Base64Rfc4648Vectors) {
  // Lengths 0 to 6 cover each remainder modulo 3: one byte over gives two padding signs, two bytes
  // over give one, and none over gives no padding.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64Encode(ToBytes(plain)), encoded);
    const std::optional<Bytes> decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(ToString(*decoded), plain);
  }
}

TEST(Crypto, Base64RefusesMalformedText) {
  // Covers wrong length, missing or misplaced padding and a character outside the alphabet. "Zh=="
  // is subtler: h is 100001 in binary, and its last four bits, which belong to no byte, must be
  // zero as they are in "Zg==".
  const char* bad[] = {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "Zh==", "Zm=v", "Zm9vYmE"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64Decode(text).has_value());
  }
}

TEST(Crypto, Aes256CbcMatchesNistVector) {
  const std::optional<Bytes> cipher = Aes256CbcEncrypt(NIST_KEY, NIST_IV, NIST_PLAIN);
  ASSERT_TRUE(cipher.has_value());
  ASSERT_EQ(cipher->size(), 80u);  // four blocks and one block of PKCS7 padding
  // The published vector has no padding, so only the first 64 of the 80 bytes can be compared with
  // it.
  EXPECT_EQ(ToHex(std::span(*cipher).first(64)), NIST_CIPHER);
  const std::optional<Bytes> plain = Aes256CbcDecrypt(NIST_KEY, NIST_IV, *cipher);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, NIST_PLAIN);
}

TEST(Crypto, RandomIvRoundTripsAndDiffersEachTime) {
  const Bytes value = ToBytes("héllo, slot 2");
  const std::optional<Bytes> first = EncryptWithRandomIv(NIST_KEY, value);
  const std::optional<Bytes> second = EncryptWithRandomIv(NIST_KEY, value);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // The first 16 bytes are the IV, so this checks that the IV itself differs and not just the
  // ciphertext after it.
  EXPECT_NE(Bytes(first->begin(), first->begin() + 16), Bytes(second->begin(), second->begin() + 16));
  for (const Bytes* sealed : {&*first, &*second}) {
    const std::optional<Bytes> opened = DecryptIvPrefixed(NIST_KEY, *sealed);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, value);
  }
  // The empty value still has a padding block, so it survives the trip too.
  const std::optional<Bytes> empty = EncryptWithRandomIv(NIST_KEY, {});
  ASSERT_TRUE(empty.has_value());
  // 16 bytes of IV and 16 of padding.
  EXPECT_EQ(empty->size(), 32u);
  // An empty optional is unequal to an empty Bytes, so a refusal would not pass as an empty value.
  EXPECT_EQ(DecryptIvPrefixed(NIST_KEY, *empty), Bytes{});
}

TEST(Crypto, RefusesBadCiphertextAndKeys) {
  engine::test::LogCapture log;
  // The text is 31 bytes, which pad to 32. Garbled bytes can end in valid padding by chance, so
  // the fixed key, IV and text keep the outcome of the corrupted and wrong-key rows the same on
  // each run.
  Bytes sealed = *Aes256CbcEncrypt(NIST_KEY, NIST_IV, ToBytes("a fixed value that spans blocks"));
  Bytes prefixed = NIST_IV;
  prefixed.insert(prefixed.end(), sealed.begin(), sealed.end());
  Bytes corruptedLastBlock = prefixed;
  corruptedLastBlock.back() ^= 0x5A;
  Bytes notBlockMultiple = prefixed;
  notBlockMultiple.pop_back();
  const Bytes wrongKey(32, 7);
  const Bytes shortKey(16, 7);

  // The key is held by reference, so the keys named in the table must outlive it.
  struct Case { const char* name; const Bytes& key; Bytes input; };
  const Case cases[] = {
      {"empty input", NIST_KEY, {}},
      {"IV only, 16 bytes", NIST_KEY, NIST_IV},
      {"15 bytes", NIST_KEY, Bytes(15, 1)},
      {"length not a multiple of 16", NIST_KEY, notBlockMultiple},
      {"corrupted last block", NIST_KEY, corruptedLastBlock},
      {"wrong key", wrongKey, prefixed},
      {"key of 16 bytes", shortKey, prefixed},
  };
  // The unchanged input opens, so each refusal below is due to what its row changed.
  ASSERT_TRUE(DecryptIvPrefixed(NIST_KEY, prefixed).has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecryptIvPrefixed(c.key, c.input).has_value());
  }
  EXPECT_FALSE(EncryptWithRandomIv(shortKey, ToBytes("x")).has_value());
  EXPECT_FALSE(Aes256CbcEncrypt(NIST_KEY, Bytes(8, 0), ToBytes("x")).has_value());
  // Seven rows and the two refused encryptions make nine, one error for each.
  EXPECT_EQ(log.Count(LogLevel::Error), int(std::size(cases)) + 2);  // each refusal says why
}

}  // namespace
}  // namespace engine::platform::crypto

/*
 * Tests preferences that are enciphered before they reach the plain store. A value is stored under
 * the hash of its key, as Base64 text that holds an IV followed by the cipher blocks, and reading
 * reverses this with the key from CipherKey. That key comes from a file in the data directory if
 * there is one, else from the game itself. The tests go round the secure layer to the plain store,
 * both to see what was really written and to plant broken values.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "economy/prefs/encryption.h"
#include "economy/prefs/secure_preferences.h"
#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"
#include "engine/platform/crypto.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

namespace crypto = engine::platform::crypto;

/// A data directory of the test's own, so the key file is the test's to write.
class SecurePreferencesTest : public test::EconomyTest {
protected:
  engine::Preferences& Store() { return m_engine.Service<engine::Preferences>(); }

  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // permissions are set and the key is read. Binary mode keeps a line end as given. The
  // permissions are replaced, leaving read and write for the owner alone.
  void WriteKeyFile(const std::string& text) {
    const std::filesystem::path file = m_dataDir / SecurePreferences::KEY_FILE;
    std::ofstream(file, std::ios::binary) << text;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  /// The stored text of `key` as the plain store holds it.
  std::string Stored(const char* key) { return Store().GetString(Hasher::Hash(key)); }

  // A key is 32 bytes, here all equal to the fill, which makes 44 characters of Base64.
  static std::string KeyText(std::uint8_t fill) {
    return crypto::Base64Encode(std::vector<std::uint8_t>(32, fill));
  }
};

TEST_F(SecurePreferencesTest, ValuesComeBackAndNeitherKeysNorValuesAreStoredReadably) {
  SecurePreferences::SetString("playerName", "Quib");
  SecurePreferences::SetInt("bestTime", 42);
  EXPECT_EQ(SecurePreferences::GetString("playerName"), "Quib");
  EXPECT_EQ(SecurePreferences::GetInt("bestTime"), 42);
  EXPECT_TRUE(SecurePreferences::HasKey("playerName"));
  EXPECT_FALSE(Store().HasKey("playerName"));
  // The whole store is searched as text, so the name would be found under whatever key it was
  // stored.
  EXPECT_EQ(Store().ToJsonText().find("Quib"), std::string::npos);

  SecurePreferences::DeleteKey("playerName");
  EXPECT_FALSE(SecurePreferences::HasKey("playerName"));
  EXPECT_EQ(SecurePreferences::GetString("playerName", "none"), "none");
  EXPECT_EQ(SecurePreferences::GetInt("never set", 7), 7);
}

// Both texts come from the same value and key, so only the IV can make them differ. Each still
// deciphers, because its own IV travels with it.
TEST_F(SecurePreferencesTest, OneValueEnciphersDifferentlyEachTime) {
  const std::optional<std::vector<std::uint8_t>> key = SecurePreferences::CipherKey();
  ASSERT_TRUE(key);
  const std::optional<std::string> first = Encryption::Encrypt("coins", *key);
  const std::optional<std::string> second = Encryption::Encrypt("coins", *key);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second) << "a fresh IV per value";
  EXPECT_EQ(Encryption::Decrypt(*first, *key), "coins");
  EXPECT_EQ(Encryption::Decrypt(*second, *key), "coins");
}

TEST_F(SecurePreferencesTest, ValuesThatDoNotDecipherGiveTheDefaultWithOneError) {
  const std::optional<std::vector<std::uint8_t>> key = SecurePreferences::CipherKey();
  ASSERT_TRUE(key);
  const std::optional<std::string> good = Encryption::Encrypt("a value long enough for two blocks", *key);
  ASSERT_TRUE(good);
  // The 34 characters are padded by 14 to 48 bytes, and the 16 bytes of IV in front make 64.
  // Counting 17 back from the end gives index 47, the last byte of the second of three cipher
  // blocks.
  std::vector<std::uint8_t> bytes = *crypto::Base64Decode(*good);
  std::vector<std::uint8_t> corrupted = bytes;
  // In CBC a byte of the block before the last flips the same byte of the last plain block: flipping
  // the padding length (14 here) to 84 breaks the padding whatever the IV. Flipping the last cipher
  // byte itself would leave valid padding about once in 256 runs.
  corrupted[corrupted.size() - 17] ^= 0x5a;
  struct Case {
    const char* name;
    std::string stored;
  };
  // Each row breaks a different requirement: 16 bytes leave nothing after the IV, 61 bytes do not
  // divide into blocks of 16, the altered byte spoils the padding, and asterisks are outside the
  // Base64 alphabet.
  const Case cases[] = {
      {"only an IV", crypto::Base64Encode(std::span(bytes).first(16))},
      {"not a whole block", crypto::Base64Encode(std::span(bytes).first(bytes.size() - 3))},
      {"a corrupted last block", crypto::Base64Encode(corrupted)},
      {"not Base64", "***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight to the plain store under the hashed key, since SetString would encipher the
    // broken text into a good value.
    Store().SetString(Hasher::Hash("value"), c.stored);
    engine::test::LogCapture log;
    EXPECT_EQ(SecurePreferences::GetString("value", "fallback"), "fallback");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }

  // This value deciphers well and fails only when read as a number, so the error differs from
  // those above and names the plain key.
  SecurePreferences::SetString("count", "abc");
  engine::test::LogCapture log;
  EXPECT_EQ(SecurePreferences::GetInt("count", 5), 5);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"SecurePreferences: Unable to parse decrypted string for key count . Returning "
                                      "defaultValue."}));
}

TEST_F(SecurePreferencesTest, AnEmptyValueIsStoredAsItIs) {
  SecurePreferences::SetString("note", "");
  EXPECT_TRUE(SecurePreferences::HasKey("note"));
  EXPECT_EQ(Stored("note"), "");
  // The key exists, so its empty value is returned and not the default.
  EXPECT_EQ(SecurePreferences::GetString("note", "default"), "");
}

TEST_F(SecurePreferencesTest, EmptyKeysAreRefusedWithTheirErrors) {
  engine::test::LogCapture log;
  EXPECT_FALSE(SecurePreferences::HasKey(""));
  SecurePreferences::DeleteKey("");
  EXPECT_EQ(SecurePreferences::GetInt("", 3), 3);
  SecurePreferences::SetInt("", 1);
  EXPECT_EQ(SecurePreferences::GetString("", "d"), "d");
  SecurePreferences::SetString("", "v");
  // The list is compared whole: six calls give six errors in call order, and the final full stop
  // is present in some texts and absent in others.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"SecurePreferences: HasKey received a null or empty key",
                                      "SecurePreferences: Cannot delete a null or empty key",
                                      "SecurePreferences: GetInt received a null or empty key",
                                      "SecurePreferences: SetInt received a null or empty key.",
                                      "SecurePreferences: GetString received a null or empty key",
                                      "SecurePreferences: SetString received a null or empty key."}));
  // Neither setter may store anything, not even under the hash of an empty key.
  EXPECT_TRUE(Store().Keys().empty());
}

TEST_F(SecurePreferencesTest, TheKeyIsASettingAnInstallationCanReplace) {
  const std::optional<std::vector<std::uint8_t>> shipped = SecurePreferences::CipherKey();
  ASSERT_TRUE(shipped) << "without a key file the key shipped with the game is used";
  SecurePreferences::SetString("secret", "under the shipped key");

  // The line end after the key must be ignored, as in a file saved by a text editor. CipherKey was
  // already called above, so this also shows that a file written later is still picked up.
  WriteKeyFile(KeyText(7) + "\n");
  const std::optional<std::vector<std::uint8_t>> own = SecurePreferences::CipherKey();
  ASSERT_TRUE(own);
  EXPECT_EQ(*own, std::vector<std::uint8_t>(32, 7));
  SecurePreferences::SetString("secret", "under our own key");
  const std::string stored = Stored("secret");
  EXPECT_EQ(Encryption::Decrypt(stored, *own), "under our own key");
  {
    engine::test::LogCapture quiet;
    // A wrong key still ends in valid padding about once in 256 values, giving noise instead of a
    // refusal; either way it never gives the value back.
    EXPECT_NE(Encryption::Decrypt(stored, *shipped).value_or("failed"), "under our own key")
        << "the shipped key cannot read it";
  }

  // Another run of the game over the same data directory reads it with the installation's key.
  Store().DeleteKey(Hasher::Hash("secret"));
  // The new engine becomes the current one, and SecurePreferences works on the current engine's
  // store. The enciphered text is carried over by hand, so only the key file links the two runs.
  engine::Engine second;
  ASSERT_EQ(engine::Engine::CurrentOrNull(), &second);
  second.Service<engine::Preferences>().SetString(Hasher::Hash("secret"), stored);
  EXPECT_EQ(SecurePreferences::GetString("secret"), "under our own key");
}

TEST_F(SecurePreferencesTest, AMalformedKeyFileIsAnErrorAndNeverFallsBackToTheShippedKey) {
  SecurePreferences::SetString("kept", "value");
  const std::string before = Stored("kept");
  // The second text has the full 44 characters of a key, but its fourth is an asterisk, so a check
  // of length alone would let it through.
  for (const std::string& text : {std::string("too short"), KeyText(1).replace(3, 1, "*")}) {
    SCOPED_TRACE(text);
    WriteKeyFile(text);
    engine::test::LogCapture log;
    // The value was stored under the shipped key, so getting the default here shows that this key
    // was not tried.
    EXPECT_EQ(SecurePreferences::GetString("kept", "default"), "default");
    SecurePreferences::SetString("kept", "new value");
    SecurePreferences::SetString("fresh", "value");
    EXPECT_EQ(Stored("kept"), before) << "nothing stored";
    EXPECT_FALSE(Store().HasKey(Hasher::Hash("fresh")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "one error for each call";
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, SecurePreferences::KEY_FILE));
    EXPECT_FALSE(log.HasContaining(engine::LogLevel::Error, text)) << "the key is never logged";
  }
}

}  // namespace
}  // namespace game

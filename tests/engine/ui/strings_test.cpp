/*
 * Checks text lookup by key through the chosen language, then English, then the key itself, and
 * how LocalizedText carries the result to a label. The language is set through static calls, and a
 * change reaches listeners and active components at once, so no test here steps a frame.
 */
#include "engine/ui/strings.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using engine::test::LogCapture;

class StringsTest : public test::UiTest {};

TEST_F(StringsTest, FallsBackFromTheLanguageToEnglishToTheKeyWarningOncePerKey) {
  LogCapture log;
  Strings::SetLanguage("French");
  struct Case { const char* key; const char* text; bool exists; };
  const Case cases[] = {
      {"Play", "Jouer", true},
      {"OnlyEnglish", "Only in English", true},
      {"Nowhere", "Nowhere", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Strings::Get(c.key), c.text);
    EXPECT_EQ(Strings::Exists(c.key), c.exists);
  }
  // With the loop's Get and Exists this is the third use of the missing key, and the count must
  // still be one. OnlyEnglish falls back without a warning.
  Strings::Get("Nowhere");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The file's one non-text value is reported with the file and key and the rest of the table kept.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Stops the test here if nothing was logged, since the next line reads the first entry.
  ASSERT_FALSE(log.Texts(LogLevel::Error).empty());
  const std::string error = log.Texts(LogLevel::Error)[0];
  EXPECT_NE(error.find("Localization/French.json"), std::string::npos) << error;
  EXPECT_NE(error.find("'Broken'"), std::string::npos) << error;
}

TEST_F(StringsTest, UnreadableOrMissingLanguagesFallBackToEnglish) {
  LogCapture log;
  for (const char* language : {"Klingon", "Elvish"}) {
    SCOPED_TRACE(language);
    Strings::SetLanguage(language);
    // The requested name is kept even though its table could not be used; only the texts come from
    // English.
    EXPECT_EQ(Strings::language(), language);
    EXPECT_EQ(Strings::Get("Greeting"), "Hello");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 2);   // one per bad file, not one per lookup
}

TEST_F(StringsTest, LanguagesAndTheChangeNotification) {
  EXPECT_EQ(Strings::language(), "English");
  // Klingon is listed although its table cannot be used, so being listed does not mean a language
  // has texts.
  EXPECT_EQ(Strings::languages(), (std::vector<std::string>{"English", "French", "Klingon"}));
  int changes = 0;
  Connection c = Strings::OnLanguageChanged().Connect([&] { ++changes; });
  Strings::SetLanguage("French");
  Strings::SetLanguage("French");
  Strings::SetLanguage("English");
  // Three calls but two changes: setting French again while it is current tells nobody.
  EXPECT_EQ(changes, 2);
  // The callback refers to a local variable, so it is disconnected before that goes out of scope.
  c.Disconnect();
}

}  // namespace
}  // namespace engine::ui

#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"

namespace engine::ui {
namespace {

TEST_F(StringsTest, LocalizedTextFollowsItsKeyAndTheLanguage) {
  LogCapture log;   // the French file has one bad entry
  SceneObject& o = m_engine.CreateObject("Title");
  Label& label = o.AddComponent<Label>();
  LocalizedText& text = o.AddComponent<LocalizedText>();
  text.SetKey("Play");
  EXPECT_EQ(label.text(), "Play");
  Strings::SetLanguage("French");
  EXPECT_EQ(label.text(), "Jouer");
  text.SetKey("Greeting");
  EXPECT_EQ(label.text(), "Bonjour");
  o.SetActive(false);
  text.SetKey("Play");              // inactive: refreshed when it wakes
  Strings::SetLanguage("English");
  // Neither the new key nor the new language reached the label while the object was inactive.
  // Waking it applies both in one refresh.
  EXPECT_EQ(label.text(), "Bonjour");
  o.SetActive(true);
  EXPECT_EQ(label.text(), "Play");
}

TEST_F(StringsTest, LocalizedTextWithoutALabelWarnsOnce) {
  LogCapture log;
  SceneObject& o = m_engine.CreateObject("Bare");
  LocalizedText& text = o.AddComponent<LocalizedText>();
  text.SetKey("Play");
  // A second refresh without a label, which must not warn again. Play has a French text, so the
  // one warning cannot come from a missing key.
  Strings::SetLanguage("French");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine::ui

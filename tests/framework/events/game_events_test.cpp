// Event records and key/value records: GetVector2's locale-free parsing and its exact error messages.
#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/events/game_events.h"

namespace game {
namespace {

struct VectorCase {
  const char* text;
  bool ok;
  float x, y;
  const char* error;
};

/// Makes de_DE.UTF-8 available: the system's when installed, else compiled into the test's data folder
/// with localedef. False when neither works (the German pass is then skipped).
bool UseGermanLocale() {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    std::setlocale(LC_ALL, "C");
    return true;
  }
  const char* data = std::getenv("QUIB_DATA_DIR");
  if (data == nullptr || std::system("command -v localedef > /dev/null 2>&1") != 0) return false;
  const std::string folder = std::string(data) + "/locales";
  const std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                              "/de_DE.UTF-8' > /dev/null 2>&1";
  std::system(command.c_str());   // localedef may warn and still write the locale
  setenv("LOCPATH", folder.c_str(), 1);
  const bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  std::setlocale(LC_ALL, "C");
  return ok;
}

TEST(StringKeyValue, GetVector2) {
  const VectorCase cases[] = {
      {"(1.5, -2)", true, 1.5f, -2.0f, nullptr},
      {" ( 3 , 4 ) ", true, 3.0f, 4.0f, nullptr},
      {"3", false, 0, 0, "3 is not parsable as a Vector2."},
      {"1,2,3", false, 0, 0, "1,2,3 is not parsable as a Vector2."},
      {"(a, 2)", false, 0, 0, "a,2 is not parsable as a Vector2."},
      {"(1.5x, 2)", false, 0, 0, "1.5x,2 is not parsable as a Vector2."},
      {"(, 2)", false, 0, 0, ",2 is not parsable as a Vector2."},
  };
  // The result must not depend on the process locale, where "1,5" reads as one and a half.
  const bool german = UseGermanLocale();
  RecordProperty("german_locale", german ? "used" : "unavailable");
  for (int pass = 0; pass < (german ? 2 : 1); ++pass) {
    if (pass == 1) {
      std::setlocale(LC_ALL, "de_DE.UTF-8");
      ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the German locale is in force";
    }
    for (const VectorCase& c : cases) {
      SCOPED_TRACE(std::string(pass == 0 ? "C: " : "de_DE: ") + c.text);
      if (c.ok) {
        const engine::Vec2 v = StringKeyValue::GetVector2(c.text);
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
      } else {
        try {
          StringKeyValue::GetVector2(c.text);
          ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), c.error);
        }
      }
    }
  }
  std::setlocale(LC_ALL, "C");
}

TEST(GameEvents, RecordsKeepWhatTheyWereMadeWith) {
  const PauseEvent noMenu(true, false);
  EXPECT_FALSE(noMenu.guiEventName().has_value());
  const PauseEvent menu(true, true, GuiEvent::Names::PauseMenu);
  EXPECT_EQ(menu.guiEventName(), "PauseMenu");

  const GuiEvent plain(GuiEvent::Names::Blacksmith, GuiEvent::Command::OPEN, true);
  EXPECT_EQ(plain.name(), "BlackSmithShopMenu");
  EXPECT_EQ(plain.model(), nullptr);
  auto model = std::make_shared<Model>();
  const GuiEvent withModel(GuiEvent::Names::InventoryMenu, GuiEvent::Command::GOBACK, model.get(), false);
  EXPECT_EQ(withModel.model(), model.get());
  EXPECT_EQ(static_cast<int>(withModel.command()), 2);

  const CheckpointReachedEvent start(nullptr, nullptr, std::nullopt);
  EXPECT_EQ(start.quib(), nullptr);
  EXPECT_FALSE(start.checkpointId().has_value());
  const StringKeyVector2Value empty;
  EXPECT_EQ(empty.Key(), "");
  EXPECT_EQ(empty.Value().x, 0.0f);
}

}  // namespace
}  // namespace game

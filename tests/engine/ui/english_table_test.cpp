#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

/// The game's English table holds every key the code looks up by a fixed name.
TEST(EnglishTable, HoldsTheKeysTheCodeFixes) {
  std::ifstream file(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/resources/Localization/English.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json table = nlohmann::json::parse(file);
  const char* const keys[] = {
      "WorldNameTown", "WorldNameForest", "WorldNameSwamp", "WorldNameCaves", "WorldNameLava", "WorldNameCastle",
      "ItemShopFullHealth", "ItemShopUnusableInTown", "ItemShopNotEnoughPixels", "ItemShopNotEnoughSpace",
      "ItemShopAlreadyPurchased", "UILabelLoadSaveHeader", "UILabelStartNewGameHeader", "UILabelDeleteFileHeader",
      "UILabelOverrideSave", "UILabelNewGameHeader", "UILabelBuyText", "UILabelUseText", "UILabelShopThankYouText",
      "UILabelExitShopText", "UILabelWiiGamepadConsumableUse",
      "ItemShopItemUnavailable",
  };
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(table.contains(key));
    EXPECT_TRUE(table[key].is_string());
    EXPECT_FALSE(table[key].get<std::string>().empty());
  }
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json EnglishTable() {
  std::ifstream file(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/resources/Localization/English.json");
  return file.good() ? nlohmann::json::parse(file) : nlohmann::json();
}

/// The keys the LocalizedText components of `node` and of the overrides under it name.
void CollectLabelKeys(const nlohmann::json& node, std::vector<std::string>& keys) {
  if (node.is_array()) {
    for (const auto& child : node) CollectLabelKeys(child, keys);
    return;
  }
  if (!node.is_object()) return;
  const bool localised = node.value("type", "") == "LocalizedText" || node.value("component", "") == "LocalizedText";
  if (localised && node.contains("fields") && node["fields"].contains("key"))
    keys.push_back(node["fields"]["key"].get<std::string>());
  for (const auto& [name, child] : node.items()) CollectLabelKeys(child, keys);
}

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
      "ItemShopItemUnavailable", "UILabelDamagedSave",
  };
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(table.contains(key));
    EXPECT_TRUE(table[key].is_string());
    EXPECT_FALSE(table[key].get<std::string>().empty());
  }
}

/// A label whose key is missing from the table shows the bare key on screen: every key a template or
/// a scene gives its labels has an English text.
TEST(EnglishTable, HoldsEveryKeyTheLabelsName) {
  const nlohmann::json table = EnglishTable();
  ASSERT_TRUE(table.is_object());
  const std::filesystem::path data(QUIB_CONTENT_DIR_DEFAULT);
  int labels = 0;
  for (const char* folder : {"templates", "scenes"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream file(entry.path());
      std::vector<std::string> keys;
      CollectLabelKeys(nlohmann::json::parse(file), keys);
      for (const std::string& key : keys) {
        if (key.empty()) continue;  // the button's own label: its copies name the key
        ++labels;
        SCOPED_TRACE(entry.path().string() + ": " + key);
        ASSERT_TRUE(table.contains(key));
        EXPECT_FALSE(table[key].get<std::string>().empty());
      }
    }
  }
  // The menus' buttons and titles are localised, so a broken walk finding nothing fails here.
  EXPECT_GE(labels, 15);
}

}  // namespace

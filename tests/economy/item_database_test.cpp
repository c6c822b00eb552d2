/*
 * Exercises the item database from parsed JSON to the classes built on its rows: lookups by id
 * across three tables, error reports for malformed tables, sale prices, the item factory and the
 * shipped data itself. The made-up tables go in through UseTables, which only sets the text
 * assets, so InitService or LoadDictionaries has to run before a lookup sees them. The factory and
 * shipped-data tests leave the fixture's own assets in place. Log captures are opened before the
 * step under test, so the messages they check come from that step.
 */
#include "economy/items/item_database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/items/consumable.h"
#include "economy/items/currency.h"
#include "economy/items/item_factory.h"
#include "economy/items/perma_upgrade.h"
#include "engine/platform/json.h"
#include "engine/ui/strings.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

// Builds an in-memory asset that carries a path as if it had come from disk. The path matters
// because the broken-table cases expect the file name in the error text.
engine::AssetRef<engine::TextAsset> Table(std::string text, std::string path) {
  auto asset = std::make_shared<engine::TextAsset>(std::move(text));
  asset->SetPath(std::move(path));
  return engine::AssetRef<engine::TextAsset>(asset);
}

// The healthPotion row leaves out its id on purpose of the lookup test: such a row reads back with
// an empty id until GetItemData fills it from the key. "Twice" also stands in the upgrade table at
// another price, which shows which table answered.
constexpr const char* CONSUMABLES = R"({
  "healthPotion": {"name": "healthPotionName", "description": "healthPotionDescription", "coinCost": 20},
  "Twice": {"id": "Twice", "name": "TwiceName", "coinCost": 7},
  "Sponge": {"id": "Sponge", "name": "SpongeName", "coinCost": 30}
})";
constexpr const char* CURRENCIES = R"({"coin": {"id": "coin", "name": "coinName", "coinCost": 1}})";
// "Twice" costs 700 here and 7 among the consumables, so a price of 7 proves that the consumable
// row won.
constexpr const char* UPGRADES = R"({
  "Twice": {"id": "Twice", "name": "TwiceName", "coinCost": 700},
  "Bat": {"id": "Bat", "name": "BatName", "coinCost": 450}
})";

class ItemDatabaseTest : public test::EconomyTest {
protected:
  // A null text leaves an empty asset reference, which is how the "asset not set" case is made.
  // Nothing is parsed here; rows from an earlier load are not touched by this call.
  void UseTables(const char* consumables, const char* currencies, const char* upgrades) {
    auto set = [](engine::AssetRef<engine::TextAsset>& field, const char* text, const char* file) {
      field = text != nullptr ? Table(text, std::string("resources/Items/") + file) : engine::AssetRef<engine::TextAsset>();
    };
    set(m_items->m_consumableJson, consumables, "consumables.json");
    set(m_items->m_currencyJson, currencies, "currencies.json");
    set(m_items->m_permaUpgradesJson, upgrades, "upgrades.json");
  }
};

TEST_F(ItemDatabaseTest, LookupsAnswerFromTheFirstTableHoldingTheId) {
  UseTables(CONSUMABLES, CURRENCIES, UPGRADES);
  m_items->InitService(*m_locator);
  struct Case {
    const char* id;
    bool found;
    ItemType type;
    const char* rowId;   // the row's own id, before GetItemData fills it
    int price;
    std::string name;
  };
  // An unknown id gives no row, a price of -1 and its own id as the name. "TwiceName" is expected
  // back unchanged as the name, while "healthPotionName" becomes the text "Health Potion".
  const Case cases[] = {
      {"healthPotion", true, ItemType::Consumable, "", 20, "Health Potion"},
      {"Twice", true, ItemType::Consumable, "Twice", 7, "TwiceName"},
      {"coin", true, ItemType::Currency, "coin", 1, engine::ui::Strings::Get("coinName")},
      {"Bat", true, ItemType::PermaUpgrade, "Bat", 450, engine::ui::Strings::Get("BatName")},
      {"", false, ItemType::Consumable, "", -1, ""},
      {"Unknown", false, ItemType::Consumable, "", -1, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::optional<ItemData> pre = m_items->GetPreIdItemData(c.id);
    const std::optional<ItemData> row = m_items->GetItemData(c.id);
    ASSERT_EQ(row.has_value(), c.found);
    EXPECT_EQ(m_items->GetPrice(c.id), c.price);
    if (*c.id != '\0') {
      EXPECT_EQ(m_items->GetName(c.id), c.name);
    }
    // A miss has no row to look into, so the dereferences below are reached for found ids only.
    if (!c.found) continue;
    EXPECT_EQ(pre->id, c.rowId);
    EXPECT_EQ(row->id, c.id);
    EXPECT_EQ(row->type, c.type);
  }
  // The id lists are kept per table and in table order, so "Twice" appears in both even though a
  // lookup by id answers with the consumable.
  EXPECT_EQ(Consumable::AllConsumableIds(), (std::vector<std::string>{"healthPotion", "Twice", "Sponge"}));
  EXPECT_EQ(PermaUpgrade::GetAllUpgradeIds(), (std::vector<std::string>{"Twice", "Bat"}));
  EXPECT_TRUE(PermaUpgrade::IsPermaUpgrade("Bat"));
  EXPECT_FALSE(PermaUpgrade::IsPermaUpgrade("coin"));
}

// Each case breaks the consumable table in one way. A table that cannot be read as an object
// yields no rows, so Sponge costs -1. A bad field costs only that field: a mistyped or fractional
// price becomes 0, and a mistyped name leaves the price of 30 alone. A negative price is reported
// but kept.
TEST_F(ItemDatabaseTest, BrokenTablesAreReportedByFileAndKey) {
  struct Case {
    const char* name;
    const char* consumables;   // null: the asset is not set
    std::vector<std::string> error;
    int spongePrice;
  };
  const Case cases[] = {
      {"not JSON", R"({"Sponge": {"coinCost": )", {"consumables.json", "line 1, column"}, -1},
      {"not an object", R"(["Sponge"])", {"consumables.json", "expected an object"}, -1},
      {"a price of the wrong type", R"({"Sponge": {"coinCost": "five"}})", {"consumables.json: Sponge.coinCost"}, 0},
      {"a price that is not whole", R"({"Sponge": {"coinCost": 2.5}})", {"consumables.json: Sponge.coinCost"}, 0},
      {"a negative price, kept", R"({"Sponge": {"coinCost": -5}})", {"consumables.json: Sponge.coinCost", "negative"}, -5},
      {"a name of the wrong type", R"({"Sponge": {"name": 3, "coinCost": 30}})", {"consumables.json: Sponge.name"}, 30},
      {"the asset not set", nullptr, {"m_consumableJson", "not set"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& object = engine::SceneObject::Create("Items");
    // A new database for each case keeps rows loaded by the previous one from answering.
    m_items = &object.AddComponent<ItemDatabase>();
    UseTables(c.consumables, CURRENCIES, UPGRADES);
    LogCapture log;
    m_items->LoadDictionaries();
    // Exactly one error also means that the two intact tables loaded without complaint, and that
    // all the parts looked for next sit in the same message.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    for (const std::string& part : c.error) EXPECT_TRUE(log.HasContaining(LogLevel::Error, part)) << part;
    EXPECT_EQ(m_items->GetPrice("Sponge"), c.spongePrice);
    EXPECT_EQ(m_items->GetPrice("coin"), 1) << "the other tables are read";
    EXPECT_EQ(m_items->GetItemData("Bat")->type, ItemType::PermaUpgrade);
    engine::DestroyNow(object);
  }
}

TEST_F(ItemDatabaseTest, ItemsSellForHalfTheirPriceRoundedUp) {
  // Half of 5 is 2.5 and sells for 3; half of 1 is 0.5 and still sells for 1. Only a price of 0
  // gives 0.
  const std::pair<int, int> cases[] = {{5, 3}, {4, 2}, {1, 1}, {0, 0}};
  for (const auto& [price, sale] : cases) {
    ItemData row;
    row.coinCost = price;
    EXPECT_EQ(Consumable(row).salePrice(), sale) << price;
  }
}

TEST_F(ItemDatabaseTest, TheFactoryMakesConsumablesAndCurrenciesOnly) {
  const std::unique_ptr<Item> potion = ItemFactory::Create("healthPotion");
  // The cast gives null both for a null result and for another item type, so this one check covers
  // both before potion is dereferenced.
  ASSERT_NE(dynamic_cast<Consumable*>(potion.get()), nullptr);
  EXPECT_EQ(potion->name(), "Health Potion");
  EXPECT_EQ(potion->description(), engine::ui::Strings::Get("healthPotionDescription"));
  // The temporary owner lives until the whole comparison is done, so the raw pointer is still
  // valid when it is compared.
  EXPECT_NE(dynamic_cast<Currency*>(ItemFactory::Create("heartPiece").get()), nullptr);
  // An upgrade that exists in the tables is refused in the same way as an id that exists nowhere:
  // a null result and a warning naming the id.
  for (const char* id : {"Bat", "NoSuchItem"}) {
    SCOPED_TRACE(id);
    LogCapture log;
    EXPECT_EQ(ItemFactory::Create(id), nullptr);
    EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"] Did not recognize item id ", id}));
  }
}

TEST_F(ItemDatabaseTest, TheShippedTablesListEveryItemWithItsTexts) {
  LogCapture log;
  m_items->InitService(*m_locator);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
  struct Listing {
    const ItemDatabase::Table& rows;
    std::vector<std::string> ids;
  };
  const Listing tables[] = {
      {m_items->consumableDatabase(),
       {"healthPotion", "HyperPotion", "AutoPotion", "Sponge", "SuperSponge", "EscapeWarp", "FirstHeartContainer",
        "SecondHeartContainer", "ThirdHeartContainer", "VillagerDetector", "TreasureDetector", "BitForce", "FireOrbs"}},
      {m_items->currencyDatabase(), {"coin", "heartPiece"}},
      {m_items->permaUpgradeDatabase(),
       {"Midas", "Cerberus", "WindSaber", "SpeedGloves", "Bat", "MagnetBracelet", "PowerRing", "HeavyGloves"}},
  };
  const auto english = engine::platform::json::Parse(
      test::EconomyTest::Shipped("resources/Localization/English.json")->Text(), "English.json");
  ASSERT_TRUE(english.has_value());
  for (const Listing& table : tables) {
    // The comparison is sensitive to order, so a row that is added, removed or moved in a shipped
    // table needs the same change in the list above.
    EXPECT_EQ(table.rows.Keys(), table.ids);
    for (const auto& [id, row] : table.rows) {
      SCOPED_TRACE(id);
      EXPECT_EQ(row.name, id + "Name") << "the table's key and the item's key are the same";
      EXPECT_EQ(row.description, id + "Description");
      EXPECT_TRUE(english->contains(row.name));
      EXPECT_TRUE(english->contains(row.description));
      EXPECT_GE(row.coinCost, 0);
    }
  }
  // Only the order of the prices is fixed, not the amounts: the potion is cheapest and each heart
  // container costs more than the one before.
  EXPECT_LT(m_items->GetPrice("healthPotion"), m_items->GetPrice("FirstHeartContainer"));
  EXPECT_LT(m_items->GetPrice("FirstHeartContainer"), m_items->GetPrice("SecondHeartContainer"));
  EXPECT_LT(m_items->GetPrice("SecondHeartContainer"), m_items->GetPrice("ThirdHeartContainer"));
  // No table row leads to these text keys, so the loop above would not notice if one went missing.
  // "HeartPieceName" differs from the row's "heartPieceName" in its first letter.
  for (const char* key : {"SmallFoodName", "LargeFoodName", "HeartPieceName", "ItemShopFullHealth",
                          "ItemShopUnusableInTown"}) {
    EXPECT_TRUE(english->contains(key)) << key;
  }
}

}  // namespace
}  // namespace game

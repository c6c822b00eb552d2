// A late-game save slot to and from its one line of text, without the disk: what a save point and a slot
// load cost on top of the file itself.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "economy/loot/loot_table_database.h"
#include "economy/save/achievement_data.h"
#include "economy/save/inventory_data.h"
#include "economy/save/repairable_building_tracker.h"
#include "economy/save/save_file.h"
#include "economy/save/save_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "world/progress/key_action_data.h"
#include "world/progress/saved_level_records.h"

namespace {

/// 37 level records with three villagers each, 25 inventory entries, 20 achievements and 40 key flags.
void FillLateGameSlot(game::SaveService& save) {
  for (int i = 0; i < 37; ++i) {
    game::LevelRecord record;
    record.levelId = "Level " + std::to_string(i / 8 + 1) + "-" + std::to_string(i % 8 + 1);
    record.villagersFound = {"Villager" + std::to_string(3 * i), "Villager" + std::to_string(3 * i + 1),
                             "Villager" + std::to_string(3 * i + 2)};
    record.isCompleted = true;
    record.isAccessibleByRoad = true;
    save.savedLevelRecords().SaveLevelRecord(record.levelId, &record);
  }
  game::InventoryData& inventory = *save.GetSavedData<game::InventoryData>();
  for (int i = 0; i < 24; ++i) inventory.itemQuantities.Set("Item" + std::to_string(i), i * 7);
  game::AchievementData& achievements = *save.GetSavedData<game::AchievementData>();
  for (int i = 0; i < 20; ++i) achievements.achievementValues.Set("ACH_" + std::to_string(i), 0.05f * float(i));
  for (int i = 0; i < 40; ++i) save.keyActionData().SetKey("storyFlag" + std::to_string(i), true);
  save.GetSavedData<game::RepairableBuildingTracker>()->Repair("Forge");
  save.levelData().currentLevelId = "Level 5-5";
  save.quibData() = game::QuibData(3, 3);
  save.gameStats().timeSpent = 123456.75;
  save.gameStats().deathCount = 321;
}

void BM_SaveSerialize(benchmark::State& state) {
  engine::Engine engine;
  game::SaveService& save = engine::SceneObject::Create("SaveService").AddComponent<game::SaveService>();
  FillLateGameSlot(save);
  for (auto _ : state) {
    std::string text = game::WriteSaveFile(save.MakeContainer());
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SaveSerialize)->Unit(benchmark::kMicrosecond);

void BM_SaveParseApply(benchmark::State& state) {
  engine::Engine engine;
  game::SaveService& save = engine::SceneObject::Create("SaveService").AddComponent<game::SaveService>();
  FillLateGameSlot(save);
  const std::string text = game::WriteSaveFile(save.MakeContainer());
  for (auto _ : state) {
    game::SaveFileError error;
    const std::optional<game::SaveDataContainer> container = game::ReadSaveFile(text, error);
    if (!container) {
      state.SkipWithError(error.Text().c_str());
      break;
    }
    save.Apply(*container);
    benchmark::DoNotOptimize(save.quibData().level);
  }
}
BENCHMARK(BM_SaveParseApply)->Unit(benchmark::kMicrosecond);

/// One roll of a chest table whose winners are coins, a consumable or a food table rolled twice.
void BM_LootRollNested(benchmark::State& state) {
  engine::Engine engine;
  game::LootTableDatabase tables(R"({
    "MediumForestChestLoot": [{"id": "coin", "quantity": 15, "raffleTickets": 60},
                              {"id": "FoodForestChestLoot", "quantity": 2, "raffleTickets": 30},
                              {"id": "Sponge", "raffleTickets": 10}],
    "FoodForestChestLoot": [{"id": "SmallFood", "raffleTickets": 60}, {"id": "LargeFood", "raffleTickets": 30},
                            {"id": "coin", "quantity": 3, "raffleTickets": 10}]
  })", "bench", [](std::string_view id) { return id == "Sponge"; });
  const std::string table = "MediumForestChestLoot";
  for (auto _ : state) {
    std::vector<std::string> rolled = tables.GetLootList(table);
    benchmark::DoNotOptimize(rolled);
  }
}
BENCHMARK(BM_LootRollNested)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

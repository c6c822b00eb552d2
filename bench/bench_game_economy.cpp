// A late-game save slot to and from its one line of text, without the disk: what a save point and a slot
// load cost on top of the file itself; a nested loot roll; a physics step of a room full of coins.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/i_gameplay_manager.h"
#include "core/base/i_inventory_service.h"
#include "economy/effects/magnet_bracelet.h"
#include "economy/loot/loot_table_database.h"
#include "economy/loot/pixel_loot.h"
#include "economy/save/achievement_data.h"
#include "economy/save/inventory_data.h"
#include "economy/save/repairable_building_tracker.h"
#include "economy/save/save_file.h"
#include "economy/save/save_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/events/pause_event.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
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

/// A running, unpaused gameplay: the game clock the coins and the magnet read moves.
struct RunningGame final : engine::Component, game::IGameplayManager {
  void Awake() override { game::IGameplayManager::Install(*this); }
  void OnDestroy() override { game::IGameplayManager::Uninstall(*this); }
  const game::PauseEvent& pauseData() const override { return state; }
  game::PauseEvent state{false, false};
};

/// An inventory that owns the magnet bracelet and nothing else.
struct BraceletOwner final : engine::Component, game::IInventoryService {
  int GetQuantity(std::string_view id) const override { return id == "MagnetBracelet" ? 1 : 0; }
  void AddItem(std::string_view) override {}
  void AddItem(std::string_view, int, bool) override {}
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return {}; }
};
struct BraceletOwnerRegistration final : game::GenericMBServiceRegistration<game::IInventoryService> {};

/// A coin as the shipped ones are built (body, circle, probes, detector child), never collectable and
/// never shrinking, so the room keeps its mix however long the benchmark runs.
game::PixelLoot& MakeCoin(engine::Vec3 at) {
  engine::SceneObject& o = engine::SceneObject::Create("Coin");
  o.GetTransform().SetPosition(at);
  o.AddComponent<engine::Rigidbody>();
  o.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  engine::SceneObject& detector = engine::SceneObject::Create("QuibDetector", &o);
  detector.SetLayer(12);
  engine::SphereCollider& trigger = detector.AddComponent<engine::SphereCollider>();
  trigger.SetRadius(0.4f);
  trigger.SetIsTrigger(true);
  detector.AddComponent<game::QuibDetector>();
  game::PixelLoot& coin = o.AddComponent<game::PixelLoot>();
  coin.m_waitUntilCollectableTime = 1e9f;
  coin.m_minDisappearTime = coin.m_maxDisappearTime = 1e9f;
  coin.ReadyForTheWorld();
  return coin;
}

/// One physics step (one 0.02 s frame) of a room with 40 coins over a floor: 14 landed asleep on it, 13
/// falling from high up (lifted back every 200 steps) and 13 drawn in by the hero's magnet bracelet from
/// the rim of its reach (put back there every 25 steps, before they reach him).
void BM_CoinsPhysicsStep_40(benchmark::State& state) {
  engine::Engine engine;
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::SceneObject::Create("GameplayManager").AddComponent<RunningGame>();
  game::ServiceLocator& locator = engine::SceneObject::Create("ServiceLocator").AddComponent<game::ServiceLocator>();
  engine::SceneObject& inventory = engine::SceneObject::Create("Inventory");
  inventory.AddComponent<BraceletOwner>();
  locator.RegisterService<game::IInventoryService>(inventory.AddComponent<BraceletOwnerRegistration>());
  engine::SceneObject& floor = engine::SceneObject::Create("Floor");
  floor.SetLayer(10);
  floor.GetTransform().SetPosition({50.0f, -0.5f, 0.0f});
  floor.AddComponent<engine::BoxCollider>().SetSize({120.0f, 1.0f, 1.0f});
  engine::SceneObject& hero = engine::SceneObject::Create("Quib");
  hero.GetTransform().SetPosition({60.0f, 1.0f, 0.0f});
  engine::SceneObject& items = engine::SceneObject::Create("QuibItems", &hero);
  items.SetLayer(12);
  items.AddComponent<game::MagnetBracelet>();

  std::vector<game::PixelLoot*> falling;
  for (int i = 0; i < 14; ++i) MakeCoin({2.0f + 2.0f * float(i), 0.26f, 0.0f});
  for (int i = 0; i < 13; ++i) falling.push_back(&MakeCoin({32.0f + 1.5f * float(i), 3000.0f, 0.0f}));
  std::vector<game::PixelLoot*> pulled;
  for (int i = 0; i < 13; ++i) pulled.push_back(&MakeCoin({}));
  const auto toRim = [&pulled, &hero] {
    for (std::size_t i = 0; i < pulled.size(); ++i) {
      const float angle = 0.45f * float(i);
      const engine::Vec3 centre = hero.GetTransform().Position();
      pulled[i]->GetTransform().SetPosition({centre.x + 5.8f * std::cos(angle), centre.y + 5.8f * std::sin(angle), 0.0f});
    }
  };
  const auto step = [&engine] { engine.Frame(0.02); };
  toRim();
  for (int i = 0; i < 60; ++i) step();   // landed
  std::int64_t steps = 0;
  for (auto _ : state) {
    if (steps % 25 == 0) toRim();
    if (++steps % 200 == 0) {
      for (game::PixelLoot* coin : falling) {
        engine::Vec3 at = coin->GetTransform().Position();
        at.y = 3000.0f;
        coin->GetTransform().SetPosition(at);
      }
    }
    step();
  }
}
BENCHMARK(BM_CoinsPhysicsStep_40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "engine/core/engine.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "hero/i_quib_stats_host.h"
#include "hero/quib_stats.h"
#include "presentation/audio/audio_singleton.h"
#include "tests/core/base/save_stub.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

/// Item counts the test sets; nothing is raised.
struct InventoryStub final : engine::Component, IInventoryService {
  int GetQuantity(std::string_view id) const override {
    const auto it = items.find(std::string(id));
    return it != items.end() ? it->second : 0;
  }
  void AddItem(std::string_view id) override { ++items[std::string(id)]; }
  void AddItem(std::string_view id, int quantity, bool) override { items[std::string(id)] += quantity; }
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return "not here"; }
  std::map<std::string, int> items;
};

/// The hero as the stats see him: a position, a mask, three form heights, and what a change plays.
struct HostStub final : engine::Component, IQuibStatsHost {
  engine::Vec3 quibPosition() const override { return position; }
  int controllerCollisionMask() const override { return mask; }
  int formCount() const override { return int(heights.size()); }
  float FormControllerHeight(int formIndex) const override { return heights.at(std::size_t(formIndex)); }
  void Ding() override { effects.push_back("ding"); }
  void Devolve() override { effects.push_back("devolve"); }
  engine::Vec3 position{0.0f, 0.5f, 0.0f};
  int mask = 1 << 10;
  std::vector<float> heights{1.0f, 1.5f, 2.0f};
  std::vector<std::string> effects;
};

/// Counts both level announcements, in order.
struct LevelEvents final : engine::Component {
  std::vector<std::string> seen;
  void OnLevelChange() { seen.push_back("change"); }
  void OnQuibLevelChange(const QuibLevelChangeEvent& e) { seen.push_back("level " + std::to_string(e.newLevel())); }
};

/// The hero's stats in a small room: a locator with a save slot and an inventory, headless sound with the
/// shared sound table, a floor whose top is at y = 0 under the hero (at y = 0.5) and, when asked, a
/// ceiling whose bottom is `gap` above the floor.
class QuibStatsTest : public AudioTest {
protected:
  static constexpr int TERRAIN = 10;

  void SetUp() override {
    AudioTest::SetUp();
    MakeListener();
    MakeManager();
    engine::SceneObject& table = m_engine.CreateObjectAsleep("SharedSounds");
    table.AddComponent<AudioSingleton>().audioList() = {{AudioSingletonEnum::Death, m_death},
                                                        {AudioSingletonEnum::TypewriterBeep, m_beep}};
    m_engine.WakeTree(table);
  }

  /// The shared sounds playing now: "death", "beep".
  std::vector<std::string> SharedSoundsPlaying() const {
    std::vector<std::string> playing;
    for (const engine::Voice& v : engine::Audio::Voices()) {
      if (v.clip == m_death) playing.push_back("death");
      if (v.clip == m_beep) playing.push_back("beep");
    }
    return playing;
  }

  QuibStatsTest() {
    engine::SceneObject& services = engine::SceneObject::Create("Services");
    ServiceLocator& locator = services.AddComponent<ServiceLocator>();
    engine::SceneObject& save = engine::SceneObject::Create("Save", &services);
    m_save = &save.AddComponent<SaveStub>();
    locator.RegisterService<ISaveService>(save.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    engine::SceneObject& items = engine::SceneObject::Create("Inventory", &services);
    m_inventory = &items.AddComponent<InventoryStub>();
    locator.RegisterService<IInventoryService>(items.AddComponent<GenericMBServiceRegistration<IInventoryService>>());

    Box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 1.0f}, TERRAIN);
  }

  static engine::AssetRef<engine::TextAsset> Table(std::string text, std::string path = "resources/tables/test.json") {
    auto asset = std::make_shared<engine::TextAsset>(std::move(text));
    asset->SetPath(std::move(path));
    return engine::AssetRef<engine::TextAsset>(asset);
  }

  static constexpr const char* THREE_FORMS = R"({
      "1": {"description": "Pixel", "abilities": ["run"], "attack": 1, "health": 3, "speed": 4},
      "2": {"description": "Agile", "abilities": ["run", "wallJump"], "attack": 2, "health": 4, "speed": 5},
      "3": {"description": "Bruiser", "abilities": ["run", "heavy"], "attack": 3, "health": 5, "speed": 3.5}})";

  /// A hero object with stats over `table`, a host stub and an event recorder; the save's record is set
  /// before the stats wake.
  QuibStats& MakeHero(engine::AssetRef<engine::TextAsset> table, int level = 1, int maxLevel = 3) {
    m_save->quib = QuibData{level, maxLevel};
    engine::SceneObject& hero = m_engine.CreateObjectAsleep("Quib");
    m_host = &hero.AddComponent<HostStub>();
    QuibStats& stats = hero.AddComponent<QuibStats>();
    stats.m_quibLevelsJson = std::move(table);
    m_events = &hero.AddComponent<LevelEvents>();
    stats.LevelChangeEvent.Add(*m_events, &LevelEvents::OnLevelChange);
    EventBus::instance().AddListener(*m_events, &LevelEvents::OnQuibLevelChange);
    m_engine.WakeTree(hero);
    return stats;
  }

  engine::BoxCollider& Box(const std::string& name, engine::Vec3 position, engine::Vec3 size, int layer) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  /// A ceiling whose bottom is `gap` above the floor's top.
  engine::SceneObject& Ceiling(float gap) {
    return Box("ceiling", {0.0f, gap + 0.5f, 0.0f}, {20.0f, 1.0f, 1.0f}, TERRAIN).Object();
  }

  engine::AudioClip m_death = MakeClip(0.05f, "death");
  engine::AudioClip m_beep = MakeClip(0.05f, "beep");
  SaveStub* m_save = nullptr;
  InventoryStub* m_inventory = nullptr;
  HostStub* m_host = nullptr;
  LevelEvents* m_events = nullptr;
};

}  // namespace game::test

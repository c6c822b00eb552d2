#pragma once

// The running level's progress over the hero built in code: a save slot holding the level records and
// the key flags (its Load puts back a new save's content, as a slot without a file does), an inventory
// holding "coin", a four-row level table, the level statistics, a universe whose one room the test
// rebuilds or keeps, and one-state graphs running the key actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/item_ids.h"
#include "core/contracts/i_universe.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/graph_library.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/hero/quib_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/progress/key_action_data.h"
#include "world/progress/level_statistics.h"
#include "world/progress/saved_level_records.h"
#include "world/register_world_types.h"
#include "world/rooms/pixel_room.h"

namespace game::test {

/// A universe whose active room is whatever the test makes it.
struct UniverseStub final : engine::Component, IUniverse {
  IPixelRoom* activeRoom() const override { return room.Get(); }
  engine::Ref<PixelRoom> room;
};

/// Counts RescuedVillagersChanged, with the counts it carried.
struct VillagerCounts final : engine::Component {
  void OnChanged(int count) { seen.push_back(count); }
  std::vector<int> seen;
};

class ProgressTest : public QuibTest {
protected:
  ProgressTest() {
    RegisterWorldTypes(m_engine.Service<engine::TypeRegistry>());
    m_save->records = {&m_levelRecords, &m_keys};
    m_save->onLoad = [this] {
      m_save->quib = QuibData();
      m_save->level = CurrentLevelData();
      m_levelRecords = SavedLevelRecords();
      m_keys = KeyActionData();
    };
    m_save->level.currentLevelId = "Forest 1-1";
    AddLevels(*ServiceLocator::Get(), {{"Town", WorldType::village},
                                       {"Forest 1-1", WorldType::forest, 1},
                                       {"Forest 1-2", WorldType::forest, 2},
                                       {"Ice 1-1", WorldType::ice, 1}});
    engine::fsm::FsmRuntime::Current().Library().AddText("check key", R"({"start": "Check",
        "variables": {"key": {"type": "string", "value": "door"}},
        "states": [{"name": "Check", "actions": [{"type": "CheckKeyAction", "fields": {"m_key": {"var": "key"}}}],
                    "on": {"yes": "Yes", "no": "No"}}, {"name": "Yes"}, {"name": "No"}]})");
  }

  void SetCoins(int coins) { m_items->items[std::string(ItemIds::COIN)] = coins; }
  int Coins() { return m_items->GetQuantity(ItemIds::COIN); }

  /// The statistics object, awake; `counts` hears its villager changes.
  LevelStatistics& MakeLevelStatistics() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("LevelStatistics");
    m_statistics = &o.AddComponent<LevelStatistics>();
    m_counts = &o.AddComponent<VillagerCounts>();
    m_statistics->RescuedVillagersChanged.Add(*m_counts, &VillagerCounts::OnChanged);
    m_engine.WakeTree(o);
    return *m_statistics;
  }

  /// A fresh room object made active (instantiate mode builds one on every entry).
  PixelRoom& MakeRoom() {
    if (m_universe == nullptr) {
      engine::SceneObject& u = engine::SceneObject::Create("Universe");
      m_universe = &u.AddComponent<UniverseStub>();
    }
    if (PixelRoom* old = m_universe->room.Get()) engine::DestroyNow(&old->Object());
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Room");
    PixelRoom& room = o.AddComponent<PixelRoom>();
    m_engine.WakeTree(o);
    m_universe->room = engine::Ref<PixelRoom>(room);
    return room;
  }

  /// Runs a one-state graph with a SetKeyAction of `length` on the key "door".
  void SetKey(const char* length, bool active = true) {
    const std::string name = std::string("set key ") + length + (active ? " on" : " off");
    // Added once: replacing a graph's text drops the parsed graph that earlier machines still run.
    engine::fsm::GraphLibrary& graphs = engine::fsm::FsmRuntime::Current().Library();
    if (!graphs.Exists(name)) {
      graphs.AddText(name, std::string(R"({"start": "Set", "states": [{"name": "Set", "actions": [{"type": "SetKeyAction",
          "fields": {"m_key": "door", "m_active": )") + (active ? "true" : "false") + R"(, "m_length": ")" + length +
                                 R"("}}]}]})");
    }
    RunGraph(name);
  }

  /// CheckKeyAction's answer for the key "door": "Yes" or "No".
  std::string CheckKey() { return RunGraph("check key"); }

  /// Runs `graph` on a new object for two frames; the state it is in then. The object is gone after.
  std::string RunGraph(const std::string& graph) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Script");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph(graph);
    m_engine.WakeTree(o);
    Step(2);
    const std::string state = fsm.ActiveStateName();
    engine::DestroyNow(&o);
    return state;
  }

  SavedLevelRecords m_levelRecords;
  KeyActionData m_keys;
  LevelStatistics* m_statistics = nullptr;
  VillagerCounts* m_counts = nullptr;
  UniverseStub* m_universe = nullptr;
};

}  // namespace game::test

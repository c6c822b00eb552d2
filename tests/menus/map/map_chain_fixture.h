#pragma once

// A five-icon world map chain (town, way-point, "Forest 1-1", way-point, "Forest 1-2") 50 units apart
// along x, over a level table and a save slot held in memory whose level records a test sets.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "menus/map/map_icon.h"
#include "menus/register_menus_types.h"
#include "presentation/anim/ov_anim.h"
#include "tests/core/base/save_stub.h"
#include "tests/support/engine_fixture.h"
#include "tests/world/town_and_forest_levels.h"
#include "world/progress/saved_level_records.h"

namespace game::test {

/// An avatar animation that records the clips it is asked to play; it has the clips its field lists.
struct AvatarClips final : OvAnim {
  void Fields(engine::FieldSink& f) { f.Add("clips", clips); }
  Anim* anim() override { return nullptr; }
  bool HasClip(std::string_view clip) override {
    for (const std::string& c : clips)
      if (c == clip) return true;
    return false;
  }
  void Play(std::string_view clip) override { played.emplace_back(clip); }
  std::vector<std::string> clips{"idle", "walk", "run"};
  std::vector<std::string> played;
};

/// One icon of a chain: its zone and level number (a pair the table lacks makes a way-point).
struct IconRow {
  const char* name;
  WorldType world;
  int level;
};

inline const std::vector<IconRow> FIVE_ICONS = {{"Town", WorldType::village, 1},
                                                 {"Road1", WorldType::forest, 0},
                                                 {"Forest 1-1", WorldType::forest, 1},
                                                 {"Road2", WorldType::forest, 0},
                                                 {"Forest 1-2", WorldType::forest, 2}};

class MapChainTest : public engine::test::EngineTest {
protected:
  MapChainTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterMenusTypes(registry);
    registry.AddComponent<AvatarClips>("AvatarClips");
    ServiceLocator& locator = engine::SceneObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    AddLevels(locator, {{"Town", WorldType::village, 1},
                        {"Forest 1-1", WorldType::forest, 1},
                        {"Forest 1-2", WorldType::forest, 2},
                        {"Debug 1-1", WorldType::debug, 1},
                        {"Swamp 1-1", WorldType::swamp, 1}});
    engine::SceneObject& saveObject = engine::SceneObject::Create("Save");
    m_save = &saveObject.AddComponent<SaveStub>();
    m_save->records = {&m_records};
    locator.RegisterService<ISaveService>(saveObject.AddComponent<GenericMBServiceRegistration<ISaveService>>());
  }

  /// Stores a record for `levelId`.
  void Store(const std::string& levelId, bool completed, bool accessible, std::vector<std::string> villagers = {}) {
    LevelRecord r{levelId, std::move(villagers), completed, accessible};
    m_records.SaveLevelRecord(levelId, &r);
  }

  /// The chain, linked both ways, awake (so initialised when the services are there).
  std::vector<MapIcon*> MakeChain(const std::vector<IconRow>& rows = FIVE_ICONS, engine::SceneObject* parent = nullptr) {
    std::vector<MapIcon*> icons;
    std::vector<engine::SceneObject*> objects;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      engine::SceneObject& o = m_engine.CreateObjectAsleep(rows[i].name, parent);
      o.GetTransform().SetPosition({50.0f * float(i), 0.0f, 0.0f});
      MapIcon& icon = o.AddComponent<MapIcon>();
      icon.m_world = rows[i].world;
      icon.m_level = rows[i].level;
      if (!icons.empty()) {
        icon.m_previousIcon = icons.back();
        icons.back()->m_nextIcon = &icon;
      }
      icons.push_back(&icon);
      objects.push_back(&o);
    }
    if (parent == nullptr)
      for (engine::SceneObject* o : objects) m_engine.WakeTree(*o);
    return icons;
  }

  SavedLevelRecords m_records;
  SaveStub* m_save = nullptr;
};

}  // namespace game::test

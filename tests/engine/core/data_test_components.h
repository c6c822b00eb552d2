#pragma once
// Small components for the scene-file, Instantiate and copier tests: one of each field kind that files
// and copies must carry, and hooks that record when they run.

#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/component.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

/// Where the hooks below record "Awake Name", "OnEnable Name", "Start Name"; null records nothing.
inline CallLog* g_hookLog = nullptr;

enum class Facing { Left, Right };

class IHittable {
public:
  virtual ~IHittable() = default;
  virtual void Hit() = 0;
};

class Health final : public Component {
public:
  int m_max = 3;
  void Fields(FieldSink& f) { f.Add("m_max", m_max); }
  void Awake() override {
    if (g_hookLog) g_hookLog->Add("Awake Health " + Name());
  }
};

class HitBox final : public Component, public IHittable {
public:
  int m_hits = 0;
  void Hit() override { ++m_hits; }
};

/// A plain record inside a component: copied field by field, its reference remapped like any other.
struct PatrolPoint {
  float m_wait = 0.0f;
  Ref<SceneObject> m_point;
  void Fields(FieldSink& f) {
    f.Add("m_wait", m_wait);
    f.Add("m_point", m_point);
  }
};

class Mover final : public Component {
public:
  float m_speed = 1.0f;
  std::string m_label;
  Facing m_facing = Facing::Left;
  Ref<SceneObject> m_target;
  Ref<Health> m_health;
  Ref<IHittable> m_hittable;
  std::vector<Ref<SceneObject>> m_waypoints;
  std::vector<PatrolPoint> m_patrol;
  AssetRef<TextAsset> m_text;
  AssetRef<TemplateAsset> m_spawn;
  int m_runtime = 0;   // not declared: copies start at 0

  void Fields(FieldSink& f) {
    f.Add("m_speed", m_speed);
    f.Add("m_label", m_label);
    f.Add("m_facing", m_facing);
    f.Add("m_target", m_target);
    f.Add("m_health", m_health);
    f.Add("m_hittable", m_hittable);
    f.Add("m_waypoints", m_waypoints);
    f.Add("m_patrol", m_patrol);
    f.Add("m_text", m_text);
    f.Add("m_spawn", m_spawn);
  }
  void Awake() override {
    if (g_hookLog) g_hookLog->Add("Awake Mover " + Name());
  }
  void OnEnable() override {
    if (g_hookLog) g_hookLog->Add("OnEnable Mover " + Name());
  }
  void Start() override {
    if (g_hookLog) g_hookLog->Add("Start Mover " + Name());
  }
};

inline void RegisterDataTestTypes(TypeRegistry& r) {
  r.AddComponent<Health>("Health");
  r.AddComponent<HitBox>("HitBox");
  r.AddComponent<Mover>("Mover");
  r.AddEnum<Facing>("Facing", {{"Left", Facing::Left}, {"Right", Facing::Right}});
}

/// A fresh Engine reading the test content folder, with the test types registered and hooks recorded.
class DataTest : public EngineTest {
protected:
  DataTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    RegisterDataTestTypes(Registry());
    RegisterCoreTypes(Registry());   // the scene-file reader of this Engine
    g_hookLog = &m_hooks;
  }
  ~DataTest() override { g_hookLog = nullptr; }
  TypeRegistry& Registry() { return m_engine.Service<TypeRegistry>(); }

  CallLog m_hooks;
};

}  // namespace engine::test

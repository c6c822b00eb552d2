#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/data/template_asset.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/register_objects_types.h"
#include "objects/vents/base_vent.h"
#include "objects/vents/rotatable_steam.h"
#include "hero/status_effect_controller.h"
#include "tests/world/progress/progress_fixture.h"
#include "tests/world/water/water_fixture.h"

namespace game::test {

/// Columns and vents built in code beside the code-built hero (floor top at y = 0, x -10 .. 10), with
/// room water available from the water fixture.
class VentTest : public WaterTest {
protected:
  VentTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    RegisterObjectsTypes(registry);
  }

  /// A static terrain box (layer 10) of `size` centred at `centre`.
  engine::BoxCollider& Wall(engine::Vec2 centre, engine::Vec2 size) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Wall");
    o.SetLayer(10);
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({size.x, size.y, 1});
    m_engine.WakeTree(o);
    return box;
  }

  /// A column of kind T at `at`, set up along `direction`; its contact changes are recorded.
  template <class T>
  T& Column(engine::Vec2 at, engine::Vec2 direction) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Column");
    o.GetTransform().SetPosition({at.x, at.y, 0});
    T& column = o.AddComponent<T>();
    m_engine.WakeTree(o);
    column.Init(direction, [this](bool touching) { m_contacts.push_back(touching); });
    return column;
  }

  /// A template of a column of kind T.
  template <class T>
  engine::AssetRef<engine::TemplateAsset> ColumnTemplate() {
    // Under an inactive holder: the prototype sleeps, its copies come out active.
    if (m_templates == nullptr) {
      m_templates = &m_engine.CreateObject("Templates");
      m_templates->SetActive(false);
    }
    engine::SceneObject& root = m_engine.CreateObjectAsleep("Steam", m_templates);
    root.AddComponent<T>();
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(root), false));
  }

  /// A vent of kind V at `at` turned by `degrees` about z, blowing a column of kind S, initialised with
  /// `parameters` as its placement would.
  template <class V, class S>
  V& Vent(engine::Vec2 at, float degrees, std::vector<DoodadParameters*> parameters = {}) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Vent");
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.GetTransform().SetEulerAngles({0, 0, degrees});
    V& vent = o.AddComponent<V>();
    vent.m_steamColliderTemplate = ColumnTemplate<S>();
    m_engine.WakeTree(o);
    vent.OnInit(&parameters);
    return vent;
  }

  template <class P>
  P& Parameter() {
    engine::SceneObject& o = m_engine.CreateObject("Parameters");
    return o.AddComponent<P>();
  }

  static void SendId(const std::string& id) {
    const IdEvent e(id);
    EventBus::instance().Raise(&e);
  }

  /// The column's length along its axis.
  static float Length(const BaseSteam& column, bool horizontal) {
    const engine::Vec3 size = column.bounds().Size();
    return horizontal ? size.x : size.y;
  }

  StatusEffectController& Effects() { return *m_quib->statusEffectController(); }

  std::vector<bool> m_contacts;
  engine::SceneObject* m_templates = nullptr;
};

}  // namespace game::test

#pragma once

#include <string>

#include "core/doodads/doodad_parameters.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace engine {
class SceneObject;
}

namespace game {

class OvAnim;

/// Which villager a town building waits for, and its two looks: the wrecked one until that villager is
/// rescued, the repaired one after. Each look is made from its template under its parent (the building
/// itself when none).
class RepairableBuildingParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);

  /// Whether the building's villager is rescued, in the running level or in any saved level record.
  /// Without the level statistics or a villager id it warns and answers false.
  bool repaired() const;

  engine::SceneObject* wreckedBuildingTemplate() const { return m_wreckedBuildingTemplate.Get(); }
  engine::SceneObject* wreckedBuildingParent() const { return m_wreckedBuildingParent.Get(); }
  engine::SceneObject* repairedBuildingTemplate() const { return m_repairedBuildingTemplate.Get(); }
  engine::SceneObject* repairedBuildingParent() const { return m_repairedBuildingParent.Get(); }
  OvAnim* repairingEffectTemplate() const { return m_repairingEffectTemplate.Get(); }
  engine::SceneObject* repairingEffectParent() const { return m_repairingEffectParent.Get(); }

  /// Announces a repair as it happens; nothing in the game raises it yet.
  Delegate<> JustRepaired;
  std::string m_fixOnVillagerId;
  engine::Ref<engine::SceneObject> m_wreckedBuildingTemplate;
  engine::Ref<engine::SceneObject> m_wreckedBuildingParent;
  engine::Ref<engine::SceneObject> m_repairedBuildingTemplate;
  engine::Ref<engine::SceneObject> m_repairedBuildingParent;
  engine::Ref<OvAnim> m_repairingEffectTemplate;
  engine::Ref<engine::SceneObject> m_repairingEffectParent;
};

}  // namespace game

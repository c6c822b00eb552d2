#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class RepairableBuildingParameter;

/// A town building shown wrecked or repaired by its parameter's villager, decided each time its room is
/// built. It is ready to animate a repair when its parameter announces one (the rebuild effect, then the
/// repaired look after m_switchTime), and records that repair with the save's building tracker.
class RepairableBuilding final : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  /// Base; with a parameter, the look its villager calls for, and listening for a repair.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnDestroy() override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

  void DisplayBuilding();
  void DisplayWrecked();
  void DisplayRepaired();
  /// Starts the animated repair.
  void HandleRepair();

  engine::SceneObject* wreckedBuildingObject() const { return m_wreckedBuildingObject.Get(); }
  engine::SceneObject* repairedBuildingObject() const { return m_repairedBuildingObject.Get(); }

  float m_switchTime = 1.0f;  // engine seconds from the rebuild effect to the repaired look

private:
  void Bind();
  void Unbind();
  engine::Routine Repair();
  /// The existing look activated, or a new one made from `source` under `parent` (the building without one).
  engine::SceneObject* ShowLook(engine::Ref<engine::SceneObject>& look, engine::SceneObject* source,
                                engine::SceneObject* parent);

  engine::Ref<RepairableBuildingParameter> m_parameters;
  bool m_bound = false;
  engine::Ref<engine::SceneObject> m_repairedBuildingObject;
  engine::Ref<engine::SceneObject> m_wreckedBuildingObject;
  engine::Ref<OvAnim> m_rebuildEffect;
};

}  // namespace game

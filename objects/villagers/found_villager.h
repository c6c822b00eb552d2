#pragma once

#include <string>

#include "core/doodads/interactive_doodad.h"
#include "engine/core/scene/ref.h"
#include "objects/villagers/villager_lookup.h"

namespace engine {
class Fsm;
class SceneObject;
}  // namespace engine

namespace game {

/// A rescued villager standing in the town. It exists only once rescued (in the running level, or in any
/// level of the save); otherwise it removes itself. Using it sends "interact" to its state machine.
class FoundVillager final : public InteractiveDoodad {
public:
  void Fields(engine::FieldSink& f);
  /// Repeatable; the id; the villager's art at idle and its machine, or gone when not yet rescued.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

  bool isFound() const;
  const VillagerData* villagerData() { return m_villagerData.Get(m_villagerId); }
  const std::string& villagerId() const { return m_villagerId; }
  engine::Fsm* fsm() const { return m_fsm.Get(); }

  engine::Ref<engine::SceneObject> m_animParent;
  std::string m_idleClipName;
  engine::Ref<OvAnim> villagerAnim;

protected:
  void OnInteract() override;

private:
  void InstantiateAnimation();
  void PlayIdleAnimation();

  CachedVillagerData m_villagerData;
  engine::Ref<engine::Fsm> m_fsm;
  std::string m_villagerId;
};

}  // namespace game

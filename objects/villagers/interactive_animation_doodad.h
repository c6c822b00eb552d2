#pragma once

#include "core/doodads/interactive_doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Fsm;
}

namespace game {

/// A town character or object (the well) with an animation and a state machine, used any number of
/// times: each use sends "interact" to the machine, whose graph decides what follows.
class InteractiveAnimationDoodad final : public InteractiveDoodad {
public:
  void Fields(engine::FieldSink& f) { InteractiveDoodad::Fields(f); }
  /// The interactive set-up, repeatable, its machine, and the animation of its AnimTemplateParameter.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

  engine::Fsm* fsm() const { return m_fsm.Get(); }

  engine::Ref<OvAnim> villagerAnim;

protected:
  void OnInteract() override;

private:
  void InstantiateAnimation();

  engine::Ref<engine::Fsm> m_fsm;
};

}  // namespace game

#pragma once

#include <vector>

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/fsm.h"

namespace game {

/// A level object that carries one of the level's state machines, handed to it by its placement's
/// FsmParameter; kinds such as the ghost drive their behaviour through it.
class FsmDoodad : public Doodad {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base, then stateMachine becomes the parameter's machine (null without one).
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  /// The machine of the placement's FsmParameter, or null when it has none.
  engine::Fsm* GetFsmFromParameter() const;

  engine::Fsm* stateMachine() const { return m_stateMachine.Get(); }
  void SetStateMachine(engine::Fsm* machine) { m_stateMachine = engine::Ref<engine::Fsm>(machine); }

private:
  engine::Ref<engine::Fsm> m_stateMachine;
};

}  // namespace game

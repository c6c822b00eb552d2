/*
 * Takes the state machine named by the placement's parameter and keeps a reference to it for
 * derived kinds.
 */
#include "objects/logic/fsm_doodad.h"

#include <typeindex>

#include "core/doodads/doodad_parameter_components.h"
#include "engine/fsm/fsm.h"

namespace game {

std::optional<DoodadParameterTypes> FsmDoodad::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(FsmParameter)));
}

void FsmDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Null is stored as well, so initialising again without the parameter drops the earlier machine.
  SetStateMachine(GetFsmFromParameter());
}

engine::Fsm* FsmDoodad::GetFsmFromParameter() const {
  const FsmParameter* parameter = GetParameter<FsmParameter>();
  return parameter != nullptr ? parameter->fsmFsm() : nullptr;
}

}  // namespace game
